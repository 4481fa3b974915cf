#pragma once
// AdsInitilizer: the ad start-up. CallAdsNow() (the consent panel's acceptance action) reads
// the memory class, turns personalised ads off and starts CallAds(): 1 s of real time, then
// every 30 s until the device has a network, then InitlizeAdNetworks() once:
//   remote "RamAvailability" exactly "true": the memory class decides (no ads / the second
//     network only / the mediation SDK, then the second network);
//   anything else: SetLowEndDevices starts the second network only, otherwise both.
// It sits on the facade's object, so its wait outlives scene loads.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class AdsInitilizer : public MonoBehaviour {
 public:
  static constexpr float kFirstWaitSeconds = 1;
  static constexpr float kNetworkRetrySeconds = 30;

  // True while personalised ads are allowed (the consent panel sets it; CallAdsNow clears it).
  static inline bool PersonlizedAds = false;
  static inline Ref<AdsInitilizer> instance;

  void Awake() override { instance = this; }
  void CallAdsNow();
  Routine CallAds();
  void InitlizeAdNetworks();
  std::string TypeName() const override { return "AdsInitilizer"; }

 private:
  static void StartMediation();
  static void StartSecondNetwork();
};

}  // namespace fp
