#pragma once
// The menu overlay: the "MainMenu" object with MainmenuObj and the order bubble, whose glass
// the level set-up dresses like the order glass.
namespace fp {

class MainController;
class SceneKit;

void BuildMenuOverlay(SceneKit& kit, MainController& mc);

}  // namespace fp
