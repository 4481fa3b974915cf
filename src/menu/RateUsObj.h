#pragma once
// RateUsObj: the rate-us pop-up that the menu's rotation offers. On its window, whose rect it
// moves.
//
//   enabled    0.2 s, then jumps in to (0, 0) with the open sound; 2.7 s later the close
//              button grows to full size over 0.3 s
//   Crossbtn   close button off; backdrop fades out; the window jumps away to the right with
//              the close sound; 0.35 s later it waits at (-1054, 113) for the next time and
//              the backdrop and the window switch off
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace fp {

class RateUsObj : public MonoBehaviour {
 public:
  static constexpr float kJumpPower = 400;
  static constexpr Vector2 kWaitingPlace{-1054, 113};

  Ref<GameObject> CrossBtn;
  Ref<GameObject> _mainPanel;  // the dim backdrop

  void OnEnable() override;
  void Crossbtn();

  std::span<const RefField> RefFields() const override {
    return RefFieldList<&RateUsObj::CrossBtn, &RateUsObj::_mainPanel>();
  }
  std::string TypeName() const override { return "RateUsObj"; }

 private:
  Routine JumpIn();
  Routine PutAway();
};

}  // namespace fp
