#pragma once
// The idle overlay: after 12 s without a press the screen dims and a pulsing hand shows where
// to tap; any press clears it. Drawn under the panels.
namespace fp {

class SceneKit;
class Transform;

void BuildIdleHint(SceneKit& kit, Transform& ui);

}  // namespace fp
