#pragma once
// The spin-wheel panel "SpinnerPop" (SpinPopObj): rays, the wheel with eight "Spinner"
// segments (five fixed coin prizes, three set when the panel opens), the pointer with its
// trigger, the spin button and the prize overlay with claim and no-thanks. It waits above the
// screen, inactive, until a menu button or the reward screen's spin offer switches it on.
namespace fp {

class GameObject;
struct MenuParts;
class SceneKit;
class Transform;

class SpinPanelBuilder {
 public:
  // Wheel figures, in the wheel's own reference pixels (the wheel is kWheelSize across).
  static constexpr float kWheelSize = 800;
  static constexpr float kSegmentRadius = 230;   // where a segment's prize picture sits
  static constexpr float kPointerRadius = 317;   // the pointer's tip, from the wheel's centre
  static constexpr int kSegments = 8;

  // Built after the menu overlay, so that it draws above the menu's backdrop and the reward
  // screen; the menu's spin button opens it.
  static GameObject& Build(SceneKit& kit, Transform& ui, MenuParts& menu);
  // Makes the wheel the reward screen's spin offer (`reward` carries LevelCalculations).
  static void OfferFrom(GameObject& reward, GameObject& wheel);
};

}  // namespace fp
