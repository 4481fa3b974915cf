#pragma once
// The order: the order glass, top right of the play area, which shows the customer's order.
// Returns the group the menu's hand-over moves ("RefGlass", in reference pixels from the
// screen's top-right corner).
namespace fp {

class GameObject;
class MainController;
class SceneKit;
class Transform;

GameObject& BuildOrder(SceneKit& kit, MainController& mc, Transform& play);

}  // namespace fp
