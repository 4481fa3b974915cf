/*
 * Lays out a panel of selectable hands and machines and connects its buttons to CustomizePop. Each
 * tile passes its own number to a member function chosen by the caller, so the same helper serves
 * both grids, and the locks are collected in the pop's lists in number order. The panel needs a
 * finished MenuParts: it takes the backdrop and menu from it and registers itself with the popup
 * handler. It ends up inactive at the slide's closed position.
 */
#include "scenes/CustomizePanelBuilder.h"

#include <string>

#include "menu/CustomizePop.h"
#include "menu/MainmenuObj.h"
#include "menu/PanelSlide.h"
#include "menu/PopupHandlerObj.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/JuiceMakingScene.h"
#include "scenes/MenuButtons.h"
#include "scenes/MenuOverlayBuilder.h"
#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

// One item tile: picture, lock and marker; the press passes the item's number.
Ref<GameObject> Item(SceneKit& kit, RectTransform& panel, CustomizePop& pop, const std::string& name, Vector2 at,
                     float size, const std::string& picture, Vector2 pictureSize, int number,
                     void (CustomizePop::*choose)(int)) {
  Button& tile = PanelKit::Tile(kit, name, panel, at, size, picture, pictureSize);
  tile.interactable = false;  // until the panel finds it unlocked
  Image& lock = PanelKit::LockOverlay(kit, tile);
  // The marker is 20 larger than the tile, so a 150 tile gets a 170 marker that shows as a rim of
  // 10 on each side. It comes after the lock because the tile's children are known by index.
  RectTransform& marker = kit.Ui("Marker", tile.gameObject().rectTransform(), {size + 20, size + 20}, {0, 0});
  PanelKit::Picture(marker, "ui/marker");
  marker.gameObject().SetActive(false);
  Ref<CustomizePop> ref(pop);
  // The item number and the member pointer are captured by value, since the loop variable they
  // come from is gone by the time of a press.
  tile.onClick.AddListener([ref, choose, number] {
    if (CustomizePop* p = ref.get()) (p->*choose)(number);
  });
  return Ref<GameObject>(lock.gameObject());
}

// The button's own caption stays empty; a heading above, a coin and a price are added as children
// instead. The price text is made from kPrice, so it follows that constant.
Button& RandomButton(SceneKit& kit, RectTransform& panel, const char* name, float y, CustomizePop& pop,
                     void (CustomizePop::*pick)()) {
  Ref<CustomizePop> ref(pop);
  Button& b = PanelKit::TextButton(kit, name, panel, {300, 130}, {320, y}, "ui/button/blue", "", [ref, pick] {
    if (CustomizePop* p = ref.get()) (p->*pick)();
  });
  RectTransform& face = *b.gameObject().rectTransform();
  PanelKit::Label(kit, "Random", face, {260, 50}, {0, 95}, 40, "Random").color = PanelKit::kInk;
  PanelKit::Picture(kit.Ui("Coin", &face, {70, 70}, {-80, 6}), "ui/coin");
  PanelKit::Label(kit, "Price", face, {160, 90}, {35, 6}, 56, std::to_string(CustomizePop::kPrice));
  return b;
}

}  // namespace

CustomizePop& BuildCustomizePanel(SceneKit& kit, Transform& ui, MenuParts& menu) {
  RectTransform& panel = kit.Ui("CustomizePop", &ui, {1000, 1300}, {0, PanelSlide::kClosedY});
  PanelKit::Picture(panel, "ui/panel/large", true);
  CustomizePop& pop = panel.gameObject().AddComponent<CustomizePop>();
  pop._MainPanel = &menu.backdrop;
  pop._MainmenuObj = &menu.menu;

  RectTransform& ribbon = kit.Ui("Ribbon", &panel, {700, 149}, {0, 620});
  PanelKit::Picture(ribbon, "ui/ribbon");
  MenuButtons::Caption(kit, ribbon, "Customize", {0, 16}, 72);

  PanelKit::Heading(kit, panel, "HandsTitle", "Hands", 490);
  for (int i = 0; i < JuiceMakingScene::kHands; ++i) {
    // Four to a row, with integer division giving the row: hand 5 is column 1, row 1, at (-240,
    // 225).
    const Vector2 at{-400.f + 160.f * static_cast<float>(i % 4), 390.f - 165.f * static_cast<float>(i / 4)};
    // Pushed in loop order, so HandLocks[i] is the lock of hand i; skipping an item would shift
    // the ones after it.
    pop.HandLocks.push_back(Item(kit, panel, pop, "HandItem" + SceneKit::N(i), at, 150, "hand/" + SceneKit::N(i) + "/icon",
                                 {130, 130}, i, &CustomizePop::HandsClick));
  }
  pop.HandRandBtn = &RandomButton(kit, panel, "HandRandBtn", 290, pop, &CustomizePop::HandsRandClick);

  PanelKit::Heading(kit, panel, "MachinesTitle", "Machines", 120);
  for (int i = 0; i < JuiceMakingScene::kMachines; ++i) {
    // Three to a row here: machine 4 is column 1, row 1, at (-205, -215).
    const Vector2 at{-390.f + 185.f * static_cast<float>(i % 3), -20.f - 195.f * static_cast<float>(i / 3)};
    pop.MachLocks.push_back(Item(kit, panel, pop, "MachineItem" + SceneKit::N(i), at, 175, "machine/" + SceneKit::N(i),
                                 {120, 154}, i, &CustomizePop::MachClick));
  }
  pop.MachRandBtn = &RandomButton(kit, panel, "MachRandBtn", -105, pop, &CustomizePop::MachRandClick);

  GameObject& cross = MenuButtons::Cross(kit, panel, {440, 600});
  cross.GetComponent<Button>()->onClick.AddListener([ref = Ref<CustomizePop>(pop)] {
    if (CustomizePop* p = ref.get()) p->CrossClick();
  });
  pop.CrossBtn = &cross;
  panel.gameObject().SetActive(false);
  // The popup handler receives the panel's object, through which it can reach the panel while it
  // is inactive.
  menu.popups._CustomizePop = &panel.gameObject();
  return pop;
}

}  // namespace fp
