#pragma once
// The order: the order glass, top right of the play area, which shows the customer's order.
namespace fp {

class MainController;
class SceneKit;
class Transform;

void BuildOrder(SceneKit& kit, MainController& mc, Transform& play);

}  // namespace fp
