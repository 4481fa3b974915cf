#pragma once
// The customize panel "CustomizePop" (CustomizePop): a tile per hand and per machine, each a
// button named after its unlock key with its picture, lock and selection marker as children
// 0, 1 and 2, the two 300-coin random buttons and the close button. Built after the menu
// overlay; the menu's customize button opens it.
namespace fp {

class CustomizePop;
struct MenuParts;
class SceneKit;
class Transform;

CustomizePop& BuildCustomizePanel(SceneKit& kit, Transform& ui, MenuParts& menu);

}  // namespace fp
