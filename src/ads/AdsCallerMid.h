#pragma once
// AdsCallerMid: the interstitial request that game code calls (AdCalManual). It returns at
// once and may show an interstitial or nothing. Nothing is asked while isSplash is set, while
// the facade's wantToSkipFirstAd is set, or without a network. Otherwise a probe runs and,
// whatever it finds, the facade's interstitial caller is asked (a second probe of its own) and
// an interstitial request is reported.
#include "ads/Adspref.h"
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class AdsCallerMid : public MonoBehaviour {
 public:
  bool isSplash = false;

  void AdCalManual();
  // The same request with a context; `flag` has no effect.
  void CallingAdsThroughAssignIds(Adspref adspref, bool flag);
  // The probe's answer (ignored: the facade's caller decides).
  void InternetResponce(bool resp, int pingTime);
  void ApplovinAd();
  std::string TypeName() const override { return "AdsCallerMid"; }

 private:
  void Probe();
  // The probe's answer and the request to the facade's caller; they use nothing of the object.
  static void Answer();
  static void Applovin();
};

}  // namespace fp
