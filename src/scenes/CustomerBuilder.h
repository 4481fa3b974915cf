#pragma once
// The customer who orders: a customer figure beside the machine, under the order bubble,
// dressed by the menu at the start of every level (MainmenuObj::_CharacterChanger). It lives
// in the play area, so it leaves with it. Call once the menu overlay is built.
namespace fp {

class MainController;
class SceneKit;

void BuildCustomer(SceneKit& kit, MainController& mc);

}  // namespace fp
