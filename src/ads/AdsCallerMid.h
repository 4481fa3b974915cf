#pragma once
// AdsCallerMid: the interstitial request that game code calls (AdCalManual). It returns at
// once and may show an interstitial or nothing; with no ad network started it shows nothing.
#include "ads/Adspref.h"
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class AdsCallerMid : public MonoBehaviour {
 public:
  bool isSplash = false;

  void AdCalManual();
  // The same request with a context; `flag` has no effect.
  void CallingAdsThroughAssignIds(Adspref adspref, bool flag);
  std::string TypeName() const override { return "AdsCallerMid"; }
};

}  // namespace fp
