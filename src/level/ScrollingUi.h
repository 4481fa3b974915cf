#pragma once
// ScrollingUi: the scrolling behaviour of a choice bar (glass, decoration, cream), enabled
// once its bar has slid in. Only its place in the scene exists so far.
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class ScrollingUi : public MonoBehaviour {
 public:
  std::string TypeName() const override { return "ScrollingUi"; }
};

}  // namespace fp
