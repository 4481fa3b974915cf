/*
 * Drives input from two sides: raw pointer and key events queued into the engine's input state,
 * and whole clicks on a button in a canvas. Queued events take effect on the next step, so each
 * check follows a step. Down and up flags last for one step, while the held state stays until the
 * release.
 */
#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

TEST(InputTest, PrimaryPointerFlagsAndMultiTouchOffIgnoresASecondFinger) {
  Harness h;
  h.Register("S", [](Scene&) {});
  h.Load("S");
  InputState& in = h.engine().input();
  Input::set_multiTouchEnabled(false);
  in.Queue({InputEvent::Type::PointerDown, 1, {10, 10}});
  h.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The second finger goes down and up within one step, yet neither flag is raised, the count
  // stays 1 and the position stays with the first finger.
  in.Queue({InputEvent::Type::PointerDown, 2, {500, 500}});
  in.Queue({InputEvent::Type::PointerUp, 2, {500, 500}});
  h.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::mousePosition(), (Vector3{10, 10, 0}));
  in.Queue({InputEvent::Type::PointerUp, 1, {12, 12}});
  h.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  h.Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  in.Queue({InputEvent::Type::KeyDown, 0, {}, KeyCode::Escape});
  h.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // No key release was queued: the flag clears because a step has passed.
  h.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

class ClickTest : public ::testing::Test {
 protected:
  // Cover is created after Play under the same canvas, so it lies on top once active; it starts
  // inactive to leave the button reachable.
  void SetUp() override {
    h.Register("S", [this](Scene& s) {
      Canvas& canvas = Canvas::Create(s, "Canvas");
      GameObject& play = s.CreateUIObject("Play", &canvas.transform());
      play.rectTransform()->sizeDelta = {400, 150};
      play.rectTransform()->set_anchoredPosition({0, -300});
      play.AddComponent<Image>();
      play.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
      GameObject& cover = s.CreateUIObject("Cover", &canvas.transform());
      cover.rectTransform()->sizeDelta = {1080, 1920};
      cover.AddComponent<Image>();
      cover.SetActive(false);
    });
    h.Load("S");
  }
  Harness h;
  int clicks = 0;
};

TEST_F(ClickTest, ReleaseOverThePressedInteractableButtonClicksIt) {
  EXPECT_TRUE(h.Click("Canvas/Play"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), h.Find("Canvas/Play"));

  h.Get<Button>("Canvas/Play")->interactable = false;
  EXPECT_FALSE(h.Click("Canvas/Play"));

  // Enabled again, so that only the drag can explain the missing click below. The count of 1 there
  // also proves that the disabled button did not fire.
  h.Get<Button>("Canvas/Play")->interactable = true;
  const Vector2 at = h.ScreenPositionOf(*h.Find("Canvas/Play"));
  h.Press(at);
  h.Step();
  h.Press({at.x, at.y + 400});  // dragged off the button before release
  h.Release();
  h.Step();
  EXPECT_EQ(clicks, 1);

  h.Find("Canvas/Cover")->SetActive(true);  // a full-screen image above takes the press
  EXPECT_FALSE(h.Click("Canvas/Play"));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace fp::test
