// The menu panels' slide-in and slide-out, stepped at 20 frames a second so that every
// timing lands on a frame: slides of 0.6 s take 12 frames, the close button waits 60 frames
// and grows for 4.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/SoundManagerObj.h"
#include "menu/PanelSlide.h"
#include "platform/engine/Audio.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

constexpr int kSlideFrames = 12;
// The wait is counted from the call to Open, not from the end of the slide, so the slide's 12
// frames are part of the 60.
constexpr int kCrossWaitFrames = 60, kCrossGrowFrames = 4;

// Builds the least that a slide needs: a sound manager with a source and both clips, a backdrop,
// and a panel with its close button. The panel starts at the closed height and the button at scale
// 0, so a first Open has the whole way to go.
void BuildPanels(Scene& s) {
  GameObject& sound = s.CreateObject("SoundManager");
  SoundManagerObj& sm = sound.AddComponent<SoundManagerObj>();
  sm.A_Source = &sound.AddComponent<AudioSource>();
  sm.SheetDown = AudioClip::Named("panel_open");
  sm.SheetUp = AudioClip::Named("panel_close");
  Canvas& canvas = Canvas::Create(s, "Canvas");
  GameObject& backdrop = s.CreateUIObject("Backdrop", &canvas.transform());
  // The starting alpha lies above the value the closing fade ends on, which leaves the fade
  // something to show.
  backdrop.AddComponent<Image>().color = {0, 0, 0, 0.7f};
  GameObject& panel = s.CreateUIObject("Panel", &canvas.transform());
  panel.rectTransform()->set_anchoredPosition({0, PanelSlide::kClosedY});
  GameObject& cross = s.CreateUIObject("Cross", &panel.transform());
  cross.transform().localScale = {0, 0, 0};
}

class PanelSlideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.SetFrameTime(0.05);
    h.Register("Panels", BuildPanels);
    ASSERT_TRUE(h.Load("Panels"));
    panel = h.Find("Canvas/Panel");
    cross = h.Find("Canvas/Panel/Cross");
    backdrop = h.Find("Canvas/Backdrop");
    // A failed assertion here keeps the test body from running, so the helpers below can use the
    // three pointers without checking them.
    ASSERT_TRUE(panel && cross && backdrop);
  }
  void Open() { PanelSlide::Open(*panel, cross); }
  void Close() { PanelSlide::Close(*panel, cross, backdrop); }
  float PanelY() const { return panel->rectTransform()->anchoredPosition().y; }
  float CrossScale() const { return cross->transform().localScale.x; }
  float BackdropAlpha() const { return backdrop->GetComponent<Image>()->color.a; }
  int Sounds(const char* clip) { return h.audio().CountOf(clip); }

  Harness h;
  GameObject* panel = nullptr;
  GameObject* cross = nullptr;
  GameObject* backdrop = nullptr;
};

TEST_F(PanelSlideTest, OpenSlidesInThenGrowsTheCloseButtonAfterThreeSeconds) {
  Open();
  EXPECT_EQ(Sounds("panel_open"), 1);
  // The overshoot happens between the two ends of the slide, so the lowest point has to be
  // gathered frame by frame.
  float lowest = PanelY();
  // Stops one frame early, after 11 of 12, so that the next step alone must land the panel on 0.
  for (int frame = 1; frame < kSlideFrames; ++frame) {
    h.Step(1);
    lowest = std::min(lowest, PanelY());
  }
  EXPECT_NE(PanelY(), 0);
  EXPECT_LT(lowest, 0);  // it overshoots and settles back
  h.Step(1);
  EXPECT_EQ(PanelY(), 0);

  // 12 of the 60 waiting frames have already passed, so 48 more reach the end of the wait with the
  // button still at 0.
  h.Step(kCrossWaitFrames - kSlideFrames);
  EXPECT_EQ(CrossScale(), 0);  // still waiting
  // Two of the four growing frames: the button must be part-way, not jump to full size.
  h.Step(kCrossGrowFrames / 2);
  EXPECT_GT(CrossScale(), 0);
  EXPECT_LT(CrossScale(), PanelSlide::kCrossScale);
  h.Step(kCrossGrowFrames / 2);
  EXPECT_EQ(cross->transform().localScale, (Vector3{1.1f, 1.1f, 1.1f}));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Sounds("panel_close"), 0);
}

TEST_F(PanelSlideTest, CloseFadesTheBackdropAndSlidesOutThenDeactivatesBoth) {
  Open();
  // 64 frames bring the panel to rest with its close button fully grown, so the drop to 0 on
  // closing can be seen.
  h.Step(kCrossWaitFrames + kCrossGrowFrames);
  Close();
  EXPECT_EQ(Sounds("panel_close"), 1);
  EXPECT_EQ(cross->transform().localScale, (Vector3{0, 0, 0}));  // at once

  float lowest = PanelY();
  for (int frame = 1; frame < kSlideFrames; ++frame) {
    h.Step(1);
    lowest = std::min(lowest, PanelY());
  }
  EXPECT_LT(lowest, 0);  // it backs off before leaving
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(backdrop->activeSelf());
  EXPECT_GT(BackdropAlpha(), PanelSlide::kBackdropClosingAlpha);
  h.Step(1);
  EXPECT_EQ(PanelY(), PanelSlide::kClosedY);
  EXPECT_EQ(BackdropAlpha(), PanelSlide::kBackdropClosingAlpha);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(backdrop->activeSelf());

  // Shown again, it slides in from where it was left.
  backdrop->SetActive(true);
  panel->SetActive(true);
  Open();
  // Three of the twelve frames are early enough for the panel to be between its closed height and
  // 0, before any overshoot. The remaining nine finish the slide.
  h.Step(kSlideFrames / 4);
  EXPECT_GT(PanelY(), 0);
  EXPECT_LT(PanelY(), PanelSlide::kClosedY);
  h.Step(kSlideFrames - kSlideFrames / 4);
  EXPECT_EQ(PanelY(), 0);
  EXPECT_EQ(Sounds("panel_open"), 2);
}

// The customize panel refreshes itself by opening again after each random pick.
TEST_F(PanelSlideTest, OpeningAgainWhileOpenKeepsThePanelInPlace) {
  Open();
  h.Step(kCrossWaitFrames + kCrossGrowFrames + 10);
  Open();
  EXPECT_EQ(Sounds("panel_open"), 2);
  // 69 frames cover the second opening's slide, wait and growth. Checking every frame catches a
  // jump that would be over by the end.
  for (int frame = 0; frame < kCrossWaitFrames + kCrossGrowFrames + 5; ++frame) {
    h.Step(1);
    ASSERT_EQ(PanelY(), 0) << "frame " << frame;
    ASSERT_EQ(CrossScale(), PanelSlide::kCrossScale) << "frame " << frame;
  }
  // Opened again half-way through its slide, it still settles on 0.
  Open();
  h.Step(kSlideFrames / 2);
  Open();
  // The second call runs for a full slide of its own, so 12 frames are counted from it and not the
  // 6 left of the first.
  h.Step(kSlideFrames);
  EXPECT_EQ(PanelY(), 0);

  Close();
  h.Step(kSlideFrames);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(backdrop->activeSelf());
}

TEST_F(PanelSlideTest, ClosingDuringTheSlideInEndsClosedAndTheCloseButtonStaysHidden) {
  Open();
  h.Step(kSlideFrames / 2);
  Close();
  h.Step(kSlideFrames);
  EXPECT_EQ(PanelY(), PanelSlide::kClosedY);
  EXPECT_FALSE(panel->activeSelf());
  // The interrupted Open would have grown the button between its frames 60 and 64. Stepping past
  // that point shows that Close cancelled it.
  h.Step(kCrossWaitFrames + kCrossGrowFrames);
  EXPECT_EQ(CrossScale(), 0);
}

TEST_F(PanelSlideTest, MissingCloseButtonOrBackdropIsLoggedAndTheRestStillRuns) {
  PanelSlide::Open(*panel, nullptr);
  h.Step(kSlideFrames);
  EXPECT_EQ(PanelY(), 0);
  PanelSlide::Close(*panel, nullptr, nullptr);
  h.Step(kSlideFrames);
  EXPECT_FALSE(panel->activeSelf());
  // The backdrop was not handed to Close, so nothing deactivates it.
  EXPECT_TRUE(backdrop->activeSelf());
  // Three null arguments were passed over the two calls, but two warnings are expected in all.
  EXPECT_EQ(h.log().Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace fp::test
