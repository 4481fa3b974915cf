// The scene dressing: the conveyor belt, the idle overlay, the rising icons, the pulse, the
// texture scroller and the sound relay of the customer's animations.
#include <gtest/gtest.h>

#include "level/AnimShadeObj.h"
#include "level/IconsObj.h"
#include "level/MainController.h"
#include "level/SoundController.h"
#include "level/UVScroller_C.h"
#include "level/WaitingObj.h"
#include "level/scaleEffect.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// One scene with every dressing component; a level controller (asleep on an inactive object)
// gives the belt its speed.
class DressingTest : public ::testing::Test {
 protected:
  // The builder lambda captures this and fills controller while it builds the scene, so controller
  // can be used only once the scene exists, as the last line of this method does.
  void SetUp() override {
    h.Register("Dressing", [this](Scene& s) {
      GameObject& level = s.CreateObject("Level");
      level.SetActive(false);
      controller = &level.AddComponent<MainController>();

      GameObject& belt = s.CreateObject("Belt");
      AnimShadeObj& shade = belt.AddComponent<AnimShadeObj>();
      shade.Animsheet1 = &s.CreateObject("Sheet1", &belt.transform());
      shade.Animsheet2 = &s.CreateObject("Sheet2", &belt.transform());

      Canvas& canvas = Canvas::Create(s, "Canvas");
      GameObject& overlay = s.CreateUIObject("Waiting", &canvas.transform());
      // Clear is both the untouched and the reset state: the idle test compares against exactly
      // this colour before the overlay darkens and again after the press.
      overlay.AddComponent<Image>().color = Color::clear();
      overlay.AddComponent<WaitingObj>();
      s.CreateUIObject("Hint", &overlay.transform()).SetActive(false);

      GameObject& icons = s.CreateUIObject("Icons", &canvas.transform());
      GameObject& strip = s.CreateUIObject("Strip", &icons.transform());
      // The x of 25 is there to be preserved: the icon test checks that a disable changes y alone.
      // The y of -100 is where the first rise starts.
      strip.rectTransform()->set_anchoredPosition({25, -100});
      icons.AddComponent<IconsObj>()._Icons = strip.rectTransform();
      icons.SetActive(false);

      GameObject& pulse = s.CreateObject("Pulse");
      // Unequal x and y show that the range is subtracted, not multiplied: 2 - 0.25 = 1.75 and 1 -
      // 0.25 = 0.75, whereas scaling by 0.75 would give 1.5 for x.
      pulse.transform().localScale = {2, 1, 1};
      pulse.AddComponent<scaleEffect>().RangeEffect = 0.25f;

      GameObject& scroller = s.CreateObject("Scroller");
      scroller.AddComponent<SpriteRenderer>();
      UVScroller_C& uv = scroller.AddComponent<UVScroller_C>();
      // Speed and direction multiply: x moves 2 * 0.5 = 1 a second and y moves 2 * -0.25 = -0.5 a
      // second, so a swapped axis or a lost sign shows in the result.
      uv.scrollSpeed = 2;
      uv.MainoffsetX = 0.5f;
      uv.MainoffsetY = -0.25f;
      GameObject& custom = s.CreateUIObject("CustomScroller", &canvas.transform());
      custom.AddComponent<Image>();
      // scrollSpeed keeps its default here. The test expects the y offset to equal the elapsed
      // time, which with a direction of 1 holds only for a default speed of 1.
      UVScroller_C& uv2 = custom.AddComponent<UVScroller_C>();
      uv2.MainoffsetY = 1;
      uv2.UseCustomTex = true;
      uv2.CustomTexName = "_DetailTex";

      GameObject& figure = s.CreateObject("Figure");
      SoundController& sounds = figure.AddComponent<SoundController>();
      // Makes a child of the figure with one named clip. The clip names differ so that the test
      // can tell from the audio record which source played.
      auto source = [&](const char* name, const char* clip) {
        AudioSource& a = s.CreateObject(name, &figure.transform()).AddComponent<AudioSource>();
        a.clip = AudioClip::Named(clip);
        return Ref<AudioSource>(a);
      };
      sounds.EyeBlink = source("EyeBlink", "blink");
      sounds.BabyLaugh = source("BabyLaugh", "laugh");
      sounds.Character = source("Character", "voice");
    });
    h.Load("Dressing");
    // Set by hand because the controller's object is inactive. The belt reads its speed through
    // this pointer, and one test clears it again to show the belt at rest.
    MainController::_Instance = controller;
  }
  // Any number other than 1 means the second sheet. The position is returned by value, so each
  // call reads the current frame.
  Vector3 Sheet(int i) { return h.Find(i == 1 ? "Belt/Sheet1" : "Belt/Sheet2")->transform().localPosition; }
  Image& Overlay() { return *h.Get<Image>("Canvas/Waiting"); }
  bool HintShown() { return h.Find("Canvas/Waiting/Hint")->activeSelf(); }
  float StripY() { return h.Find("Canvas/Icons/Strip")->rectTransform()->anchoredPosition().y; }

  Harness h;
  MainController* controller = nullptr;
};

TEST_F(DressingTest, TheBeltSheetsArriveExactlyAtTheirEndAndStartAgainAtTheirOwnRates) {
  h.SetFrameTime(0.02);  // one fixed step a frame
  struct Case {
    float animSpeed;
    int stepsToArrive;  // the sheet moving at the full speed
  };
  // 5.198 / (speed x 0.02): the last step is shorter and lands on the end exactly.
  for (const Case c : {Case{4, 65}, Case{0.2f, 1300}}) {
    SCOPED_TRACE(c.animSpeed);
    controller->AnimSpeed = c.animSpeed;
    // Both sheets go back to the start because a finished case leaves the first one part way, at
    // about 0.4 * 5.2 = 2.08 to the left.
    h.Find("Belt/Sheet1")->transform().localPosition = {};
    h.Find("Belt/Sheet2")->transform().localPosition = {};
    // Stops one step short of the end. At speed 4 a step is 0.08, so 64 steps cover 5.12 of the
    // 5.198; at 0.2 a step is 0.004, and 1299 steps cover 5.196.
    h.Step(c.stepsToArrive - 1);
    EXPECT_NEAR(Sheet(2).x, -c.animSpeed * 0.02f * static_cast<float>(c.stepsToArrive - 1), 1e-3);
    EXPECT_GT(Sheet(2).x, AnimShadeObj::kEndX);
    EXPECT_NEAR(Sheet(1).x, 0.4f * Sheet(2).x, 1e-3);  // the back sheet creeps at 0.4 of the speed
    h.Step();
    EXPECT_EQ(Sheet(2), Vector3::zero());  // arrived and back at the start in one step
    // The slower sheet is still on its way when the other one wraps, so neither resets the other.
    EXPECT_LT(Sheet(1).x, 0);
    EXPECT_EQ(Sheet(1).y, 0);
  }
  // Over a long run the sheets never leave [-5.198, 0].
  controller->AnimSpeed = 4;
  // At 0.08 a step the second sheet needs 65 steps a round, so 500 steps take it through more than
  // seven wraps.
  for (int i = 0; i < 500; ++i) {
    h.Step();
    ASSERT_GE(Sheet(1).x, AnimShadeObj::kEndX);
    ASSERT_GE(Sheet(2).x, AnimShadeObj::kEndX);
    ASSERT_LE(Sheet(2).x, 0);
  }
}

TEST_F(DressingTest, TheBeltStandsStillWithoutALevel) {
  MainController::_Instance = nullptr;
  h.Step(30);
  EXPECT_EQ(Sheet(1), Vector3::zero());
  EXPECT_EQ(Sheet(2), Vector3::zero());
}

TEST_F(DressingTest, TheIdleOverlayDarkensAfterTwelveSecondsAndAPressClearsItAtOnce) {
  // 11.9 and then 12.1 seconds bracket the threshold, leaving a tenth of a second on each side for
  // whole-frame stepping.
  h.StepSeconds(11.9);
  EXPECT_FALSE(HintShown());
  EXPECT_EQ(Overlay().color, Color::clear());
  h.StepSeconds(0.2);
  EXPECT_TRUE(HintShown());
  EXPECT_GT(Overlay().color.a, 0);
  h.StepSeconds(3);
  EXPECT_NEAR(Overlay().color.a, 0.5f, 0.01f);  // eased towards half-transparent black
  EXPECT_FLOAT_EQ(Overlay().color.r, 0);

  // The press is held over one frame so that the components get an update in which to see it; the
  // overlay must be clear after that single frame, without easing back.
  h.Press();
  h.Step();
  h.Release();
  EXPECT_FALSE(HintShown());
  EXPECT_EQ(Overlay().color, Color::clear());
  // The idle count has restarted but may already hold the frame just stepped, hence a small bound
  // instead of zero.
  EXPECT_LT(h.Get<WaitingObj>("Canvas/Waiting")->val, 0.05f);
  // The twelve seconds count again from the press.
  h.StepSeconds(11.8);
  EXPECT_FALSE(HintShown());
  h.StepSeconds(0.3);
  EXPECT_TRUE(HintShown());
}

TEST_F(DressingTest, TheIconsRiseFromTheScenePositionFirstAndFromBelowAfterADisable) {
  GameObject& icons = *h.Find("Canvas/Icons");
  icons.SetActive(true);
  h.StepSeconds(1);
  // One second at 10 to 40 units a second, linear.
  EXPECT_GE(StripY() - -100, 10 - 0.7);
  // The slack of 0.7 covers about a sixtieth of a second at the top speed: 40 / 60 = 0.67.
  EXPECT_LE(StripY() - -100, 40 + 0.7);
  icons.SetActive(false);
  // Read without a step in between: the strip must be at the bottom as soon as SetActive(false)
  // returns.
  EXPECT_FLOAT_EQ(StripY(), IconsObj::kBottomY);
  EXPECT_FLOAT_EQ(h.Find("Canvas/Icons/Strip")->rectTransform()->anchoredPosition().x, 25);
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(StripY(), IconsObj::kBottomY);  // no tween left running
  icons.SetActive(true);
  h.StepSeconds(1);
  // The second rise is measured from kBottomY, not from the scene's -100, because the disable
  // moved the starting point.
  EXPECT_GE(StripY() - IconsObj::kBottomY, 10 - 0.7);
  EXPECT_LE(StripY() - IconsObj::kBottomY, 40 + 0.7);
}

TEST_F(DressingTest, ThePulseShrinksByItsRangeAndComesBack) {
  Transform& pulse = h.Find("Pulse")->transform();
  // Half a second takes the pulse to its smallest and the next half brings it back, so a whole
  // cycle lasts one second.
  h.StepSeconds(0.5);
  EXPECT_NEAR(pulse.localScale.x, 1.75f, 0.02f);
  EXPECT_NEAR(pulse.localScale.y, 0.75f, 0.02f);
  // z does not follow the range as x and y do: it goes from 1 to about 0, not to 0.75.
  EXPECT_NEAR(pulse.localScale.z, 0, 0.05f);
  h.StepSeconds(0.5);
  EXPECT_NEAR(pulse.localScale.x, 2, 0.02f);
  EXPECT_NEAR(pulse.localScale.y, 1, 0.02f);
}

TEST_F(DressingTest, TheScrollerOffsetsTheNamedTextureByTimeSpeedAndDirection) {
  h.StepSeconds(2);
  const float t = Time::time();
  // Guards the comparisons below: with a clock stuck at zero every expected offset would be zero
  // and they would pass without any scrolling.
  ASSERT_GT(t, 1.9f);
  const Vector2 main = h.Get<SpriteRenderer>("Scroller")->material.mainTextureOffset();
  EXPECT_FLOAT_EQ(main.x, t * 2 * 0.5f);
  EXPECT_FLOAT_EQ(main.y, t * 2 * -0.25f);
  const Material& custom = h.Get<Image>("Canvas/CustomScroller")->material;
  EXPECT_FLOAT_EQ(custom.GetTextureOffset("_DetailTex").y, t);
  // With a custom texture name set, only that texture's offset moves and the main one stays where
  // it was.
  EXPECT_EQ(custom.mainTextureOffset(), (Vector2{0, 0}));
}

TEST_F(DressingTest, TheSoundRelayPlaysEachSourceWhenItsKeyframeIsSent) {
  GameObject& figure = *h.Find("Figure");
  const struct {
    const char* keyframe;
    const char* clip;
  } cases[] = {{"BlinkSound", "blink"}, {"BabyLaughSound", "laugh"}, {"CharacterSound", "voice"}};
  for (const auto& c : cases) {
    SendMessage(figure, c.keyframe);
    EXPECT_EQ(h.audio().CountOf(c.clip), 1) << c.keyframe;
  }
  // One play for each clip and three in total together prove that no message set off a second
  // source.
  EXPECT_EQ(h.audio().played().size(), 3u);
}

}  // namespace
}  // namespace fp::test
