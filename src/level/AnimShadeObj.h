#pragma once
// AnimShadeObj: the conveyor belt under the machine. Two sheets of belt pictures slide left
// every fixed step, each at its own rate, and jump back to the start once they arrive:
//   Animsheet1 at MainController.AnimSpeed x 0.4, Animsheet2 at AnimSpeed (units a second)
// so the belt creeps while the machine idles (0.2) and runs while the press cuts (4).
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class AnimShadeObj : public MonoBehaviour {
 public:
  // Where a sheet has moved one whole belt pattern; it starts again from x = 0 there.
  static constexpr float kEndX = -5.198f;

  Ref<GameObject> Animsheet1;
  Ref<GameObject> Animsheet2;

  void FixedUpdate() override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&AnimShadeObj::Animsheet1, &AnimShadeObj::Animsheet2>();
  }
  std::string TypeName() const override { return "AnimShadeObj"; }
};

}  // namespace fp
