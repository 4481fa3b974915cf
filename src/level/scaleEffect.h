#pragma once
// scaleEffect: a pulse. Enabled, the object's scale shrinks by `RangeEffect` on x and y (z
// goes to 0) in `_Time` seconds and back, in endless yoyo loops.
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class scaleEffect : public MonoBehaviour {
 public:
  float RangeEffect = 0.05f;
  float _Time = 0.5f;

  void OnEnable() override;
  std::string TypeName() const override { return "scaleEffect"; }
};

}  // namespace fp
