#pragma once
// SplashController: on the splash, the back key (Escape) leaves for "SampleScene".
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class SplashController : public MonoBehaviour {
 public:
  void Update() override;
  std::string TypeName() const override { return "SplashController"; }
};

}  // namespace fp
