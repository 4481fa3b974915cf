/*
 * Turns an unlock request into an interstitial: a reachability check, then an asynchronous
 * connection probe, then the choice of ad network. Each step runs under its own guard.
 */
#include "ads/InterstitialBasedItemsUnlocking_Tq.h"

#include "ads/AdGuard.h"
#include "ads/AdRouting.h"
#include "ads/CheckInternetConnectivity_Tq.h"
#include "ads/EventReporting.h"

namespace fp {

void InterstitialBasedItemsUnlocking_Tq::Awake() {
  // The first instance to awake keeps the slot while it lives; a later one does not replace it.
  if (!instance) instance = this;
}

void InterstitialBasedItemsUnlocking_Tq::CallAdToUnockItem() {
  AdGuard::Run("InterstitialBasedItemsUnlocking_Tq.CallAdToUnockItem", [&] {
    if (!AdRouting::Reachable()) {
      AdRouting::Toast(AdRouting::kNoInternetToast);
      return;
    }
    CheckInternetConnectivity_Tq* probe = CheckInternetConnectivity_Tq::_instance.get();
    // Without a probe the request ends here, with no toast and no report.
    if (!probe) return;
    // The probe answers later, so the callback checks that this component still exists.
    Ref<InterstitialBasedItemsUnlocking_Tq> self(*this);
    probe->CheckInternetConnection([self](bool ok, int pingTime) {
      if (InterstitialBasedItemsUnlocking_Tq* me = self.get()) me->InternetResponce(ok, pingTime);
    });
  });
}

void InterstitialBasedItemsUnlocking_Tq::InternetResponce(bool /*resp*/, int /*pingTime*/) {
  AdGuard::Run("InterstitialBasedItemsUnlocking_Tq.InternetResponce", [&] {
    if (AdRouting::SecondNetworkOnly()) {
      AdRouting::SecondNetworkInterstitial();
    } else {
      ApplovinAd();
    }
    // Counts the request on both routes, whether or not an ad was shown.
    EventReporting::ReportAdEvent(EventReporting::AdAction::Request, EventReporting::AdType::Interstitial,
                                  EventReporting::kNull, EventReporting::kNull);
  });
}

void InterstitialBasedItemsUnlocking_Tq::ApplovinAd() {
  AdGuard::Run("InterstitialBasedItemsUnlocking_Tq.ApplovinAd",
               [&] { AdRouting::MediationThenSecondInterstitial(AdRouting::kUnlockTexts); });
}

}  // namespace fp
