#pragma once
// BtnValueObj: on a fruit button, the fruit it stands for (an index into the unlocked-fruit
// lists of MainController). The button deal writes it; a fruit-button press reads it.
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class BtnValueObj : public MonoBehaviour {
 public:
  int BtnNum = 0;
  std::string TypeName() const override { return "BtnValueObj"; }
};

}  // namespace fp
