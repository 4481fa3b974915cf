#pragma once
// The conveyor belts: each machine's belt gets two sliding sheets under a mask, the tread at
// the belt's speed and a glint layer slower, moved by an AnimShadeObj. Call after the play
// area is built (it finds the belts on MainController's machines).
namespace fp {

class MainController;
class SceneKit;

void BuildBelts(SceneKit& kit, MainController& mc);

}  // namespace fp
