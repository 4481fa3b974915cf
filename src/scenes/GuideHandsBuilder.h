#pragma once
// The "LockingItems" object with the tutorial guide hands of levels 1 and 2, one per step,
// each pointing at the button that step wants pressed.
namespace fp {

class LockingItemsController;
class SceneKit;
class Transform;

LockingItemsController& BuildGuideHands(SceneKit& kit, Transform& ui);

}  // namespace fp
