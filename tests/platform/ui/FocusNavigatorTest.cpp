// Keyboard focus over the UI: where each navigation key takes it from a small layout, what
// it skips, when it goes away, Return clicking, a held direction repeating and Space's press.
#include "platform/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// The layout, in screen pixels (centres; buttons 240 x 120):
//
//      A (270, 1500)                 B (810, 1500)
//      C (270, 1000)   D (540, 1000) E (810, 1000)      D is not interactable
//         F (400, 500), 500 wide     G (810, 500)       G is inactive
class FocusNavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("Layout", [this](Scene& s) {
      Canvas& canvas = Canvas::Create(s, "Canvas");
      Add(s, canvas.transform(), "A", {270, 1500});
      Add(s, canvas.transform(), "B", {810, 1500});
      Add(s, canvas.transform(), "C", {270, 1000});
      Add(s, canvas.transform(), "D", {540, 1000}).GetComponent<Button>()->interactable = false;
      Add(s, canvas.transform(), "E", {810, 1000});
      Add(s, canvas.transform(), "F", {400, 500}, 500);
      Add(s, canvas.transform(), "G", {810, 500}).SetActive(false);
    });
    ASSERT_TRUE(h.Load("Layout"));
    nav();  // the backend makes it at start-up
    h.Step();
  }
  GameObject& Add(Scene& s, Transform& parent, const char* name, Vector2 screen, float width = 240) {
    GameObject& go = s.CreateUIObject(name, &parent);
    go.rectTransform()->sizeDelta = {width, 120};
    go.rectTransform()->set_anchoredPosition({screen.x - 540, screen.y - 960});
    go.AddComponent<Image>();
    go.AddComponent<Button>().onClick.AddListener([this, n = std::string(name)] { clicks.push_back(n); });
    return go;
  }
  Button* ButtonOf(const std::string& path) { return h.Get<Button>(path); }
  std::string Focused() {
    Button* b = nav().focused();
    return b ? b->gameObject().name : "none";
  }
  FocusNavigator& nav() { return h.engine().System<FocusNavigator>(); }
  void Key(KeyCode k, bool down) { h.engine().input().Queue({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, {}, k}); }
  void Tap(KeyCode k) {
    Key(k, true);
    h.Step();
    Key(k, false);
    h.Step();
  }

  Harness h;
  std::vector<std::string> clicks;
};

struct MoveCase {
  const char* from;  // null: no focus yet
  KeyCode key;
  const char* to;
};

TEST_F(FocusNavigatorTest, EachKeyMovesTheFocusToTheExpectedButton) {
  const MoveCase cases[] = {
      // The first key shows the focus: the first button in reading order (BackTab: the last).
      {nullptr, KeyCode::Down, "A"},
      {nullptr, KeyCode::Tab, "A"},
      {nullptr, KeyCode::BackTab, "F"},
      // Arrows: the nearest button that way; at an edge the focus stays.
      {"A", KeyCode::Right, "B"},
      {"B", KeyCode::Right, "B"},
      {"A", KeyCode::Up, "A"},
      {"A", KeyCode::Down, "C"},
      {"B", KeyCode::Left, "A"},
      {"C", KeyCode::Right, "E"},  // over D, which is not interactable
      {"E", KeyCode::Left, "C"},
      {"F", KeyCode::Up, "C"},  // C overlaps F's span across; E does not
      {"E", KeyCode::Down, "F"},
      {"F", KeyCode::Right, "E"},  // G, in line, is inactive: E up to the right is next best
      // Tab: reading order, wrapping at both ends.
      {"B", KeyCode::Tab, "C"},
      {"C", KeyCode::Tab, "E"},
      {"F", KeyCode::Tab, "A"},
      {"A", KeyCode::BackTab, "F"},
      {"C", KeyCode::BackTab, "B"},
  };
  for (const MoveCase& c : cases) {
    if (c.from) {
      nav().SetFocus(ButtonOf(std::string("Canvas/") + c.from));
    } else {
      nav().ClearFocus();
    }
    Tap(c.key);
    EXPECT_EQ(Focused(), c.to) << "from " << (c.from ? c.from : "none") << " key " << static_cast<int>(c.key);
  }
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusNavigatorTest, APanelOverTheScreenKeepsTheFocusAndItDropsWhenThePanelCloses) {
  Scene& scene = h.Find("Canvas")->scene();
  // A badge canvas above the scene, with no backdrop: its button joins the others.
  Canvas& badge = Canvas::Create(scene, "Badge");
  badge.sortingOrder = 1;
  Add(scene, badge.transform(), "Promo", {540, 1800});
  Tap(KeyCode::Tab);
  EXPECT_EQ(Focused(), "Promo");
  Tap(KeyCode::Tab);
  EXPECT_EQ(Focused(), "A");
  // A modal panel: a backdrop over the whole screen, then its own button.
  Canvas& popup = Canvas::Create(scene, "Popup");
  popup.sortingOrder = 2;
  GameObject& backdrop = scene.CreateUIObject("Backdrop", &popup.transform());
  backdrop.rectTransform()->sizeDelta = {1080, 1920};
  backdrop.AddComponent<Image>();
  Add(scene, popup.transform(), "Ok", {540, 700});
  h.Step();
  EXPECT_EQ(Focused(), "none") << "A is covered now";
  Tap(KeyCode::Tab);
  EXPECT_EQ(Focused(), "Ok");
  Tap(KeyCode::Up);
  EXPECT_EQ(Focused(), "Ok") << "nothing else can be pressed";
  popup.gameObject().SetActive(false);
  h.Step();
  EXPECT_EQ(Focused(), "none") << "its button went away";
  Tap(KeyCode::Down);
  EXPECT_EQ(Focused(), "Promo");
}

TEST_F(FocusNavigatorTest, ReturnClicksTheFocusedButtonAndPointerInputTakesTheFocusAway) {
  Tap(KeyCode::Return);
  EXPECT_TRUE(clicks.empty()) << "no focus, nothing to click";
  Tap(KeyCode::Right);
  Tap(KeyCode::Right);
  Tap(KeyCode::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"B"});
  h.engine().input().Queue({InputEvent::Type::PointerMove, 0, {100, 100}});
  h.Step();
  EXPECT_EQ(Focused(), "none");
  Tap(KeyCode::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

TEST_F(FocusNavigatorTest, AHeldDirectionRepeatsAfterADelay) {
  nav().SetFocus(ButtonOf("Canvas/A"));
  Key(KeyCode::Down, true);
  h.Step();
  EXPECT_EQ(Focused(), "C");
  h.StepSeconds(FocusNavigator::kRepeatDelay * 0.8);
  EXPECT_EQ(Focused(), "C");
  h.StepSeconds(FocusNavigator::kRepeatDelay * 0.4);
  EXPECT_EQ(Focused(), "F");
  Key(KeyCode::Down, false);
  h.Step();
  nav().SetFocus(ButtonOf("Canvas/A"));
  h.StepSeconds(FocusNavigator::kRepeatDelay * 2);
  EXPECT_EQ(Focused(), "A") << "released: no more moves";
}

TEST_F(FocusNavigatorTest, HeldSpaceIsTheGamesPressAndNeverAButtons) {
  Tap(KeyCode::Tab);
  h.engine().input().Queue({InputEvent::Type::PointerMove, 0, {270, 1500}});  // over A
  Key(KeyCode::Space, true);
  h.Step();
  EXPECT_TRUE(h.engine().input().down());
  h.Step(10);
  EXPECT_TRUE(h.engine().input().held());
  Key(KeyCode::Space, false);
  h.Step();
  EXPECT_TRUE(h.engine().input().up());
  EXPECT_FALSE(h.engine().input().held());
  EXPECT_TRUE(clicks.empty()) << "the press is the game's: A under the pointer does not click";
}

}  // namespace
}  // namespace fp::test
