/*
 * Checks which button a pointer press ends up clicking when canvases, images and other buttons
 * compete for the same spot. A table of cases arranges a scene around one target, presses and
 * releases at the screen centre, and compares the names the click listeners wrote down with the
 * expected ones. Two further tests cover a drag that ends away from where it began, and a panel
 * that goes away inside its own close button's click. A frame is stepped between press and
 * release, so the two arrive in separate updates.
 */
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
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

constexpr Vector2 kCentre{540, 960};  // where every case presses, in screen pixels

// Works for a table whose entries have a name. gtest makes it part of the test's name, so names
// must be unique within a table and made of letters and digits.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

// The scene of one case: a canvas with the button "Target" over the screen centre; a case adds
// what may be in its way. Every button notes its name when it clicks.
struct Board {
  Scene& scene;
  Canvas& base;
  GameObject& target;
  std::vector<std::string>& clicks;

  Canvas& AddCanvas(const char* name, int order, const char* layer = "UI") const {
    Canvas& c = Canvas::Create(scene, name);
    c.sortingOrder = order;
    c.sortingLayerName = layer;
    return c;
  }
  GameObject& AddImage(const char* name, Transform& parent, Vector2 size = {1080, 1920}) const {
    GameObject& go = scene.CreateUIObject(name, &parent);
    go.rectTransform()->sizeDelta = size;
    go.AddComponent<Image>();
    return go;
  }
  GameObject& AddButton(const char* name, Transform& parent) const {
    GameObject& go = AddImage(name, parent, {300, 120});
    // The listener copies the pointer to the list instead of capturing this: the Board is a local
    // of the scene callback and is gone by the time a click comes. The name is copied into a
    // string for the same kind of reason.
    std::vector<std::string>* log = &clicks;
    go.AddComponent<Button>().onClick.AddListener([log, n = std::string(name)] { log->push_back(n); });
    return go;
  }
};

struct HitCase {
  const char* name;
  // Runs once Target is complete, so a case may change it, and an object it adds to the base
  // canvas is a later sibling, drawn above Target.
  std::function<void(Board&)> arrange;
  const char* clicked;  // the button whose click fires, or null for none
};

const HitCase kHitCases[] = {
    {"NothingInTheWay", [](Board&) {}, "Target"},
    {"BackdropAboveBlocksTheButtonBeneath", [](Board& b) { b.AddImage("Backdrop", b.base.transform()); }, nullptr},
    {"BackdropEarlierInTheHierarchyDrawsBeneath",
     [](Board& b) { b.AddImage("Backdrop", b.base.transform()).transform().SetAsFirstSibling(); }, "Target"},
    {"InactiveBackdropDoesNotBlock", [](Board& b) { b.AddImage("Backdrop", b.base.transform()).SetActive(false); },
     "Target"},
    {"BackdropThatIsNoRaycastTargetLetsTheClickThrough",
     [](Board& b) { b.AddImage("Backdrop", b.base.transform()).GetComponent<Image>()->raycastTarget = false; },
     "Target"},
    {"PictureOnTheButtonClicksTheButton",
     [](Board& b) { b.AddImage("Label", b.target.transform(), {200, 80}); }, "Target"},
    {"HigherSortingOrderCanvasTakesTheClickWhereverItIsInTheScene",
     [](Board& b) {
       // The canvas is moved to the front of the hierarchy, where sibling order alone would put it
       // beneath, so only its sorting order of 1 can win the click.
       Canvas& top = b.AddCanvas("Popup", 1);
       b.AddButton("Over", top.transform());
       top.gameObject().transform().SetAsFirstSibling();
     },
     "Over"},
    {"LowerSortingOrderCanvasLosesThoughMadeLater",
     [](Board& b) { b.AddButton("Under", b.AddCanvas("Behind", -1).transform()); }, "Target"},
    {"HigherSortingLayerBeatsAHigherOrder",
     [](Board& b) {
       // Order -5 in the higher layer must beat order 10 in the lower one, which shows that layers
       // are compared first and the order only decides within a layer.
       b.AddButton("Sorted", b.AddCanvas("Overlay", -5, "UISort").transform());
       b.AddButton("Low", b.AddCanvas("Scenery", 10, "Background").transform());
     },
     "Sorted"},
    {"BackdropOnAHigherCanvasBlocksTheWholeCanvasBeneath",
     [](Board& b) { b.AddImage("Backdrop", b.AddCanvas("Modal", 2).transform()); }, nullptr},
    {"ButtonScaledToNothingElsewhereDoesNotCoverTheTarget",
     [](Board& b) {
       // The button sits 400 pixels away from the press. A scale of zero has no inverse, so
       // mapping the press into its local space must not be taken for a hit.
       GameObject& shrunk = b.AddButton("Shrunk", b.base.transform());
       shrunk.rectTransform()->set_anchoredPosition({0, -400});
       shrunk.transform().localScale = {0, 0, 0};
     },
     "Target"},
    {"InactiveButtonDoesNotClick", [](Board& b) { b.target.SetActive(false); }, nullptr},
    // A panel's close button waits at scale zero until it grows: a press there reaches what
    // lies beneath it.
    {"ButtonScaledToNothingLetsThePressThrough",
     [](Board& b) {
       // Added after Target at the same place, so at full scale it would take the press itself.
       GameObject& cross = b.AddButton("Cross", b.base.transform());
       cross.transform().localScale = {0, 0, 0};
     },
     "Target"},
    {"DisabledButtonDoesNotClick", [](Board& b) { b.target.GetComponent<Button>()->set_enabled(false); }, nullptr},
    {"NonInteractableButtonNeitherClicksNorPassesTheClickOn",
     [](Board& b) {
       // A live button waits on the canvas behind. If the press passed through the
       // non-interactable Target, Beneath would be in the list and the case would fail.
       b.AddButton("Beneath", b.AddCanvas("Behind", -1).transform());
       b.target.GetComponent<Button>()->interactable = false;
     },
     nullptr},
};

class EventSystemHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(EventSystemHitTest, APressAndReleaseAtTheCentreClicksTheExpectedButton) {
  const HitCase& c = GetParam();
  Harness h;
  std::vector<std::string> clicks;
  h.Register("Board", [&](Scene& s) {
    Canvas& base = Canvas::Create(s, "Canvas");
    GameObject& target = s.CreateUIObject("Target", &base.transform());
    Board b{s, base, target, clicks};
    target.rectTransform()->sizeDelta = {300, 120};
    target.AddComponent<Image>();
    target.AddComponent<Button>().onClick.AddListener([&clicks] { clicks.push_back("Target"); });
    c.arrange(b);
  });
  ASSERT_TRUE(h.Load("Board"));
  h.Press(kCentre);
  h.Step();
  h.Release();
  h.Step();
  // A null name becomes an empty list. Comparing whole lists also catches a double click or a
  // second button: Target noted twice fails as surely as Target missing.
  const std::vector<std::string> expected = c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{};
  EXPECT_EQ(clicks, expected);
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventSystemHitTest, ::testing::ValuesIn(kHitCases),
                         CaseName<HitCase>);

TEST(EventSystemTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  Harness h;
  std::vector<std::string> clicks;
  h.Register("Board", [&](Scene& s) {
    Canvas& canvas = Canvas::Create(s, "Canvas");
    for (const char* name : {"Left", "Right"}) {
      GameObject& go = s.CreateUIObject(name, &canvas.transform());
      go.rectTransform()->sizeDelta = {300, 120};
      // The canvas centre is at x 540, so Left is centred on 240 and Right on 840. At 300 wide
      // they span 90 to 390 and 690 to 990, which leaves the middle free.
      go.rectTransform()->set_anchoredPosition({name[0] == 'L' ? -300.0f : 300.0f, 0});
      go.AddComponent<Image>();
      go.AddComponent<Button>().onClick.AddListener([&clicks, n = std::string(name)] { clicks.push_back(n); });
    }
  });
  ASSERT_TRUE(h.Load("Board"));
  const Vector2 left{240, 960}, right{840, 960}, empty{540, 300};
  const struct {
    Vector2 down, up;
  } drags[] = {{left, right}, {right, empty}, {empty, left}};
  // In each pair at most one end is on a given button: button to button, button to empty space,
  // and empty space to button. None may count as a click.
  for (const auto& d : drags) {
    h.Press(d.down);
    h.Step();
    // The release is queued by hand because it has to carry a position of its own, different from
    // the press.
    h.engine().input().Queue({InputEvent::Type::PointerUp, 0, d.up});
    h.Step();
  }
  EXPECT_TRUE(clicks.empty());
  // A proper click afterwards shows that the broken drags left no pressed button behind: Right
  // must be noted exactly once.
  h.Press(right);
  h.Step();
  h.Release();
  h.Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
}

// A panel over the board, whose close button takes the panel away from inside its own click.
struct CloseCase {
  const char* name;
  std::function<void(GameObject& panel)> close;
};

const CloseCase kCloseCases[] = {
    {"Deactivates", [](GameObject& panel) { panel.SetActive(false); }},
    {"Destroys", [](GameObject& panel) { Destroy(panel); }},
    {"DeactivatesThenDestroys",
     [](GameObject& panel) {
       panel.SetActive(false);
       Destroy(panel);
     }},
};

class PanelClosingItselfTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(PanelClosingItselfTest, IsSafeAndTheNextPressReachesTheButtonBeneath) {
  Harness h;
  // The closing listener adds 1 and the second adds 10, so 11 means each ran once. A total of 1
  // would mean the second was lost, 12 or 21 that one ran twice.
  int closes = 0, beneath = 0;
  bool selectedDuringClick = false;
  h.Register("Board", [&](Scene& s) {
    Canvas& canvas = Canvas::Create(s, "Canvas");
    // Made before the panel, so the panel's full-screen backdrop covers it until the panel is
    // gone.
    GameObject& under = s.CreateUIObject("Play", &canvas.transform());
    under.rectTransform()->sizeDelta = {300, 120};
    under.AddComponent<Image>();
    under.AddComponent<Button>().onClick.AddListener([&beneath] { ++beneath; });
    GameObject& panel = s.CreateUIObject("Panel", &canvas.transform());
    panel.rectTransform()->sizeDelta = {1080, 1920};
    panel.AddComponent<Image>();  // the panel's backdrop
    GameObject& close = s.CreateUIObject("CloseBtn", &panel.transform());
    close.rectTransform()->sizeDelta = {200, 200};
    close.AddComponent<Image>();
    // The listener keeps these handles by value, since the references are locals of the scene
    // callback.
    Ref<GameObject> self(panel);
    Ref<GameObject> button(close);
    close.AddComponent<Button>().onClick.AddListener([&closes, &selectedDuringClick, self, button] {
      ++closes;
      // Read before the panel is closed, because closing it may change the selection.
      selectedDuringClick = EventSystem::current().currentSelectedGameObject() == button.get();
      GetParam().close(*self);
    });
    // A second listener after the closing one still runs.
    close.GetComponent<Button>()->onClick.AddListener([&closes] { closes += 10; });
  });
  ASSERT_TRUE(h.Load("Board"));
  EXPECT_TRUE(h.Click("Canvas/Panel/CloseBtn"));
  h.Step();
  EXPECT_EQ(closes, 11);
  EXPECT_EQ(beneath, 0);
  EXPECT_TRUE(selectedDuringClick);
  // Find also returns inactive objects, so null stands for the destroyed panel and a found one
  // must have been deactivated.
  GameObject* panel = h.Find("Canvas/Panel");
  EXPECT_TRUE(panel == nullptr || !panel->activeSelf());
  if (!panel) {
    // The selected close button was a child of the panel, so after the destruction the selection
    // must not still point at it.
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
  }
  // The same spot held the close button a moment ago. Now the press must reach Play, while closes
  // stays at 11.
  h.Press(kCentre);
  h.Step();
  h.Release();
  h.Step();
  EXPECT_EQ(beneath, 1);
  EXPECT_EQ(closes, 11);
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelClosingItselfTest, ::testing::ValuesIn(kCloseCases),
                         CaseName<CloseCase>);

}  // namespace
}  // namespace fp::test
