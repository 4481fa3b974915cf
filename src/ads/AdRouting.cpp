/*
 * Picks the network that shows an interstitial and reports each choice as a routing text.
 * MediationThenSecondInterstitial tries mediation and falls back to SecondNetworkInterstitial,
 * which callers also use alone. The SDK components and the facade are looked up again on each
 * call, and a missing one counts as not ready.
 */
#include "ads/AdRouting.h"

#include "ads/AssignAdIds_Tq.h"
#include "ads/EventReporting.h"
#include "ads/IntiizeLovin_Tq.h"
#include "ads/IntitializeAdmobAds_Tq.h"
#include "ads/WatchRewardedVideoAd_Tq.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/RemoteSettings.h"

namespace fp {

bool AdRouting::Reachable() {
  return Device::current().reachability().Get() != NetworkReachability::NotReachable;
}

// Without a facade the answer is false, and an absent "showAds" counts as off.
bool AdRouting::SecondNetworkOnly() {
  const AssignAdIds_Tq* facade = AssignAdIds_Tq::instance.get();
  return facade && facade->IsForFamily && !RemoteSettings::current().GetBool("showAds", false);
}

void AdRouting::Toast(const char* text) { Device::current().ShowToast(text, ToastLength::Long); }

void AdRouting::SendRewardedFailed() {
  if (GameObject* target = WatchRewardedVideoAd_Tq::callBackObject.get()) {
    SendMessage(*target, WatchRewardedVideoAd_Tq::kRewardedVideoFailed, false);
  }
}

// With kInterstitialTexts, mediation not ready and the second network ready, the reports are
// "MaxRequested", "MaxFailed", "AdmobShow".
void AdRouting::MediationThenSecondInterstitial(const InterstitialTexts& texts) {
  using AdType = EventReporting::AdType;
  EventReporting::MaxOrAdmob(AdType::Interstitial, texts.requested);
  IntiizeLovin_Tq* mediation = IntiizeLovin_Tq::instance.get();
  if (mediation && mediation->HasInterstitalAd()) {
    mediation->ShowInterstitialAd(nullptr);
    EventReporting::MaxOrAdmob(AdType::Interstitial, texts.mediationShow);
    return;
  }
  EventReporting::MaxOrAdmob(AdType::Interstitial, texts.mediationFailed);
  // The argument is evaluated first, so the ad is asked for before its result is reported.
  EventReporting::MaxOrAdmob(AdType::Interstitial, SecondNetworkInterstitial() ? "AdmobShow" : "AdmobFailed");
}

bool AdRouting::SecondNetworkInterstitial() {
  IntitializeAdmobAds_Tq* second = IntitializeAdmobAds_Tq::_instance.get();
  if (!second || !second->HasAdmobInterstialAvaible()) return false;
  second->ShowAdmobInterstialAd();
  return true;
}

}  // namespace fp
