#pragma once
// AdsCaller_Tq: an interstitial request placed on a panel. It fires by itself when its object
// is enabled, unless isSplash or the facade's wantToSkipFirstAd is set; the facade's own caller
// (isSplash) fires only when asked. A request needs a network, then probes it: a failed probe,
// a ping above 119 ms or family mode without remote "showAds" ask the second network only;
// otherwise the mediation SDK first, the second network as its fallback.
#include "ads/Adspref.h"
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class AdsCaller_Tq : public MonoBehaviour {
 public:
  static constexpr int kSlowPingMs = 119;
  bool isSplash = false;

  void OnEnable() override;
  // The request; `flag` has no effect.
  void CallingAdsThroughAssignIds(Adspref adspref, bool flag);
  void InternetResponce(bool resp, int pingTime);
  // The second network's interstitial, if one is ready.
  void StaticAd();
  // Mediation first, then the second network.
  void ApplovinAd();
  void CallAdWithPing(int pingTime);
  std::string TypeName() const override { return "AdsCaller_Tq"; }

 private:
  void Probe();
  // The probe's answer, the request's routing; they use nothing of the component.
  static void Answer(bool resp, int pingTime);
  static void Static();
  static void Applovin();
};

}  // namespace fp
