#pragma once
// The "LockingItems" object with the tutorial guide hands of levels 1 and 2, one per step,
// each pointing at the button that step wants pressed.
namespace fp {

class SceneKit;
class Transform;

void BuildGuideHands(SceneKit& kit, Transform& ui);

}  // namespace fp
