/*
 * Starts the ad networks once the device is online. CallAdsNow prepares the memory class and
 * starts the CallAds coroutine, which waits and then calls InitlizeAdNetworks to choose between
 * mediation, the second network, both or none. The start helpers skip a network whose component is
 * absent.
 */
#include "ads/AdsInitilizer.h"

#include "ads/AdGuard.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/IntiizeLovin_Tq.h"
#include "ads/IntitializeAdmobAds_Tq.h"
#include "flow/raminfo.h"
#include "platform/device/Device.h"
#include "platform/engine/EngineResets.h"
#include "platform/engine/Log.h"
#include "platform/sdk/RemoteSettings.h"

namespace fp {
namespace {
// The flag is static and would outlive an engine, so a reset callback clears it; the constant
// exists to register that callback at program start.
const bool kConsentReset = EngineResets::Add([] { AdsInitilizer::PersonlizedAds = false; });
}  // namespace

void AdsInitilizer::CallAdsNow() {
  AdGuard::Run("AdsInitilizer.CallAdsNow", [&] {
    // Must come before the coroutine, since InitlizeAdNetworks reads raminfo's flags.
    raminfo::MyStart();
    PersonlizedAds = false;
    StartCoroutine(CallAds());
  });
}

Routine AdsInitilizer::CallAds() {
  co_await WaitForSecondsRealtime(kFirstWaitSeconds);
  // A device that comes online 20 s after the call is noticed at the next check, at 31 s.
  while (Device::current().reachability().Get() == NetworkReachability::NotReachable) {
    co_await WaitForSecondsRealtime(kNetworkRetrySeconds);
  }
  InitlizeAdNetworks();
}

void AdsInitilizer::InitlizeAdNetworks() {
  AdGuard::Run("AdsInitilizer.InitlizeAdNetworks", [&] {
    const std::string ramAvailability = RemoteSettings::current().GetString("RamAvailability", "true");
    // An absent key defaults to "true" and uses the memory class; the match is exact, so "True" or
    // "1" takes the other branch.
    if (ramAvailability == "true") {
      if (!raminfo::ADs_Init) {
        Log::Info("ads: too little memory for ads; no ad network starts");
        return;
      }
      if (raminfo::onlyAdmob) {
        StartSecondNetwork();
        return;
      }
    } else {
      const AssignAdIds_Tq* facade = AssignAdIds_Tq::instance.get();
      if (facade && facade->SetLowEndDevices) {
        StartSecondNetwork();
        return;
      }
    }
    StartMediation();
    StartSecondNetwork();
  });
}

void AdsInitilizer::StartMediation() {
  Log::Info("ads: starting the mediation network");
  if (IntiizeLovin_Tq* lovin = IntiizeLovin_Tq::instance.get()) lovin->CallAds();
}

void AdsInitilizer::StartSecondNetwork() {
  Log::Info("ads: starting the second network");
  if (IntitializeAdmobAds_Tq* admob = IntitializeAdmobAds_Tq::_instance.get()) admob->CallAds();
}

}  // namespace fp
