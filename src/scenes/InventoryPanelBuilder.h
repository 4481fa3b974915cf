#pragma once
// The inventory panel "InventroyPop" (InventoryObj): every fruit (a tile named after the
// fruit's key, its lock as child 1), every glass and decoration with its lock, the buy buttons
// for the next glass and decoration with their shine, and the close button. Built after the
// menu overlay; the menu's inventory button opens it.
namespace fp {

class InventoryObj;
class MainController;
struct MenuParts;
class SceneKit;
class Transform;

InventoryObj& BuildInventoryPanel(SceneKit& kit, Transform& ui, MenuParts& menu);

}  // namespace fp
