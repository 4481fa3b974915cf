#pragma once
// LoadScreenWithNativeAd_Tq: the place kept for a native ad on the loading screen. No native
// ads are served, so the panel hides itself when it starts.
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class LoadScreenWithNativeAd_Tq : public MonoBehaviour {
 public:
  void Start() override;
  std::string TypeName() const override { return "LoadScreenWithNativeAd_Tq"; }
};

}  // namespace fp
