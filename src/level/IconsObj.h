#pragma once
// IconsObj: a strip of icons that rises for ever. Enabled, `_Icons` climbs to anchored y 328
// at a speed drawn from [10, 40] units a second, restarting endlessly; disabled, it stops
// and goes back to y -535 (x kept), where the next rise begins.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"

namespace fp {

class IconsObj : public MonoBehaviour {
 public:
  static constexpr float kTopY = 328, kBottomY = -535;

  Ref<RectTransform> _Icons;

  void OnEnable() override;
  void OnDisable() override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&IconsObj::_Icons>();
  }
  std::string TypeName() const override { return "IconsObj"; }
};

}  // namespace fp
