#pragma once
// AdsCaller_Tq: an interstitial request placed on a panel. It fires by itself when its object
// is enabled, unless `isSplash` is set. With no ad network started, a request shows nothing.
#include "ads/Adspref.h"
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class AdsCaller_Tq : public MonoBehaviour {
 public:
  bool isSplash = false;

  void OnEnable() override;
  // The request; `flag` has no effect.
  void CallingAdsThroughAssignIds(Adspref adspref, bool flag);
  std::string TypeName() const override { return "AdsCaller_Tq"; }
};

}  // namespace fp
