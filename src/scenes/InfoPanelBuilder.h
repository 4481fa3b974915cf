#pragma once
// The info panel "Canvas/InfoPanel": the rate, privacy, terms-of-use and more-games links.
// Two controls open it: the menu's info button and the play screen's `playOpener`.
namespace fp {

class GameObject;
class SceneKit;
class Transform;
struct MenuParts;

void BuildInfoPanel(SceneKit& kit, Transform& ui, MenuParts& menu, GameObject& playOpener);

}  // namespace fp
