/*
 * Builds the inventory panel from PanelKit tiles: a grid of fruits, then glasses and decorations
 * in two smaller grids, each with a buy button beside it. InventoryObj on the root receives the
 * tiles, locks, shines and buttons through its fields, and the presses come back to it through
 * listeners. The panel is left inactive at its closed position and registered with the menu's
 * popups, which is how the menu reaches it.
 */
#include "scenes/InventoryPanelBuilder.h"

#include <string>

#include "menu/InventoryObj.h"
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

// Takes the InventoryObj method to run, so tiles and buy buttons share one listener that does
// nothing once the inventory is gone.
void Bind(Button& button, InventoryObj& inventory, void (InventoryObj::*action)()) {
  Ref<InventoryObj> ref(inventory);
  button.onClick.AddListener([ref, action] {
    if (InventoryObj* i = ref.get()) (i->*action)();
  });
}

// A buy button with its price and the shine behind it.
Button& BuyButton(SceneKit& kit, RectTransform& panel, const char* name, float y, InventoryObj& inventory,
                  void (InventoryObj::*action)(), Ref<GameObject>& shine) {
  // The rays share the button's centre and are made first, so they are drawn behind it; at 330
  // square they stick out around the 280 by 130 button.
  RectTransform& rays = kit.Ui(std::string(name) + "Shine", &panel, {330, 330}, {320, y});
  PanelKit::Picture(rays, "ui/rays").color = {1, 1, 1, 0.8f};
  // Handed back through the reference so the inventory can switch the shine apart from the button.
  shine = &rays.gameObject();
  Button& buy = PanelKit::TextButton(kit, name, panel, {280, 130}, {320, y}, "ui/button/orange", "", {});
  Bind(buy, inventory, action);
  PanelKit::Picture(kit.Ui("Coin", buy.gameObject().rectTransform(), {70, 70}, {-75, 6}), "ui/coin");
  PanelKit::Label(kit, "Price", *buy.gameObject().rectTransform(), {160, 90}, {35, 6}, 56,
                  std::to_string(InventoryObj::kPrice));
  return buy;
}

// Two rows of four tiles of `count` items, each with its lock; the locks in item order.
void ItemGrid(SceneKit& kit, RectTransform& panel, InventoryObj& inventory, const char* prefix, const char* art,
              int count, float top, std::vector<Ref<GameObject>>& locks) {
  for (int i = 0; i < count; ++i) {
    // Column is i % 4 and row is i / 4. With top 45, item 5 sits in column 1 of row 1, at (-217,
    // -85). The last column is centred at 53, which leaves the right side free for the buy button
    // at 320.
    const Vector2 at{-352.f + 135.f * static_cast<float>(i % 4), top - 130.f * static_cast<float>(i / 4)};
    Button& tile = PanelKit::Tile(kit, prefix + SceneKit::N(i), panel, at, 120,
                                  std::string(art) + SceneKit::N(i) + "/icon", {100, 100});
    Bind(tile, inventory, &InventoryObj::SoundClick);
    // Appended in step with the tiles, so in a list that starts empty, entry i is the lock of item
    // i.
    locks.emplace_back(PanelKit::LockOverlay(kit, tile).gameObject());
  }
}

}  // namespace

InventoryObj& BuildInventoryPanel(SceneKit& kit, Transform& ui, MenuParts& menu) {
  RectTransform& panel = kit.Ui("InventroyPop", &ui, {1000, 1300}, {0, PanelSlide::kClosedY});
  PanelKit::Picture(panel, "ui/panel/large", true);
  InventoryObj& inventory = panel.gameObject().AddComponent<InventoryObj>();
  inventory._MainPanel = &menu.backdrop;

  RectTransform& ribbon = kit.Ui("Ribbon", &panel, {700, 149}, {0, 620});
  PanelKit::Picture(ribbon, "ui/ribbon");
  MenuButtons::Caption(kit, ribbon, "Inventory", {0, 16}, 72);

  PanelKit::Heading(kit, panel, "FruitsTitle", "Fruits", 490);
  const auto& fruits = JuiceMakingScene::kFruits;
  for (std::size_t i = 0; i < fruits.size(); ++i) {
    const std::string id(fruits[i]);
    // Six columns spaced 145 apart, centred on the panel: x runs from -362.5 to 362.5. Fruit 7
    // falls in column 1 of row 1, at (-217.5, 240).
    const Vector2 at{-362.5f + 145.f * static_cast<float>(i % 6), 385.f - 145.f * static_cast<float>(i / 6)};
    Button& tile = PanelKit::Tile(kit, id, panel, at, 130, "fruit/" + id + "/button", {110, 110});
    Bind(tile, inventory, &InventoryObj::SoundClick);
    // The lock has to stay child 1 of the tile, so add no other child to the tile before this
    // call.
    PanelKit::LockOverlay(kit, tile);
    inventory._AllFruits.emplace_back(tile.gameObject());
  }

  PanelKit::Heading(kit, panel, "GlassesTitle", "Glasses", 135);
  ItemGrid(kit, panel, inventory, "InvGlass", "glass/", JuiceMakingScene::kGlasses, 45, inventory.AllGlassLocks);
  // The button's y is halfway between the grid's two rows: 45 and -85 give -20. The decoration
  // grid below follows the same rule, with -275 and -405 giving -340, so move a grid and its
  // button together.
  inventory.GlassLockBtn = &BuyButton(kit, panel, "GlassLockBtn", -20, inventory, &InventoryObj::GlassUnlockClick,
                                      inventory.GlassLockShine);
  PanelKit::Heading(kit, panel, "DecosTitle", "Toppings", -185);
  ItemGrid(kit, panel, inventory, "InvDeco", "deco/", JuiceMakingScene::kDecorations, -275, inventory.AllDecoLocks);
  inventory.DecoLockbtn = &BuyButton(kit, panel, "DecoLockbtn", -340, inventory, &InventoryObj::DecoUnlockClick,
                                     inventory.DecoLockShine);

  GameObject& cross = MenuButtons::Cross(kit, panel, {440, 600});
  cross.GetComponent<Button>()->onClick.AddListener([ref = Ref<InventoryObj>(inventory)] {
    if (InventoryObj* i = ref.get()) i->CrossClick();
  });
  inventory.CrossBtn = &cross;
  panel.gameObject().SetActive(false);
  menu.popups._InventroyPop = &panel.gameObject();
  return inventory;
}

}  // namespace fp
