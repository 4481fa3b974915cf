/*
 * Turns a game request into a connectivity probe and then into a request to the facade's adCaller.
 * Both public requests meet in Probe, whose callback leads to the static Answer; that calls
 * Applovin and then reports the event. Nothing is returned to the caller, and failures end inside
 * AdGuard.
 */
#include "ads/AdsCallerMid.h"

#include "ads/AdGuard.h"
#include "ads/AdRouting.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/CheckInternetConnectivity_Tq.h"
#include "ads/EventReporting.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace fp {

void AdsCallerMid::AdCalManual() {
  AdGuard::Run("AdsCallerMid.AdCalManual", [&] {
    if (isSplash) return;
    Log::Info("ads: interstitial requested (" + gameObject().name + ")");
    const AssignAdIds_Tq* facade = AssignAdIds_Tq::instance.get();
    // A missing facade does not stop the request here; Applovin looks for it again later.
    if ((facade && facade->wantToSkipFirstAd) || !AdRouting::Reachable()) return;
    Probe();
  });
}

// Checks the network only: isSplash and wantToSkipFirstAd do not hold this request back.
void AdsCallerMid::CallingAdsThroughAssignIds(Adspref /*adspref*/, bool /*flag*/) {
  AdGuard::Run("AdsCallerMid.CallingAdsThroughAssignIds", [&] {
    if (AdRouting::Reachable()) Probe();
  });
}

// Without a probe component the request ends here, with no ad and no report.
void AdsCallerMid::Probe() {
  CheckInternetConnectivity_Tq* probe = CheckInternetConnectivity_Tq::_instance.get();
  if (!probe) return;
  // As with the panels' requests, the answer needs nothing of this object: a level that ends
  // while the probe runs still gets its interstitial.
  probe->CheckInternetConnection([](bool /*ok*/, int /*pingTime*/) { Answer(); });
}

void AdsCallerMid::InternetResponce(bool /*resp*/, int /*pingTime*/) { Answer(); }

void AdsCallerMid::Answer() {
  // Needs its own guard because the callback can run after the requester's guard has returned.
  // Applovin has one too, so the event is reported even if that call throws.
  AdGuard::Run("AdsCallerMid.InternetResponce", [&] {
    Applovin();
    EventReporting::ReportAdEvent(EventReporting::AdAction::Request, EventReporting::AdType::Interstitial,
                                  EventReporting::kNull, EventReporting::kNull);
  });
}

void AdsCallerMid::ApplovinAd() { Applovin(); }

void AdsCallerMid::Applovin() {
  AdGuard::Run("AdsCallerMid.ApplovinAd", [&] {
    AssignAdIds_Tq* facade = AssignAdIds_Tq::instance.get();
    if (!facade) return;
    if (AdsCaller_Tq* caller = facade->adCaller.get()) caller->CallingAdsThroughAssignIds(Adspref::GameEnd, false);
  });
}

}  // namespace fp
