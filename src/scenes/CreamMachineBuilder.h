#pragma once
// The cream machine above the working glass (waiting out of sight above the screen until the
// decoration choice brings it down), its pour effect, the colour of each cream, and the start
// pose of the working glass's toppings, which the pour grows into their rest pose.
namespace fp {

class MainController;
class SceneKit;
class Transform;

void BuildCreamMachine(SceneKit& kit, MainController& mc, Transform& play);

}  // namespace fp
