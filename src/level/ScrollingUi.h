#pragma once
// ScrollingUi: a choice bar's strip. Whenever it is enabled its rect slides to anchored x
// `xVal` in 0.2 s.
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class ScrollingUi : public MonoBehaviour {
 public:
  float xVal = 0;
  void OnEnable() override;
  std::string TypeName() const override { return "ScrollingUi"; }
};

}  // namespace fp
