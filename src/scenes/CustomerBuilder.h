#pragma once
// The customer who orders: a customer figure beside the machine, under the order bubble,
// dressed by the menu at the start of every level (MainmenuObj::_CharacterChanger). Call once
// the canvas exists and the menu overlay is built.
namespace fp {

class MainController;
class SceneKit;
class Transform;

void BuildCustomer(SceneKit& kit, MainController& mc, Transform& ui);

}  // namespace fp
