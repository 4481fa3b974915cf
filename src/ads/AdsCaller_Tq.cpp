/*
 * Asks for an interstitial and routes it by the result of a connectivity probe. OnEnable and
 * CallingAdsThroughAssignIds both go through Probe to the static Answer, which picks Static
 * (second network only) or Applovin (mediation with fallback). The public StaticAd, ApplovinAd and
 * CallAdWithPing enter that routing without a probe.
 */
#include "ads/AdsCaller_Tq.h"

#include "ads/AdGuard.h"
#include "ads/AdRouting.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/CheckInternetConnectivity_Tq.h"
#include "ads/EventReporting.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace fp {

void AdsCaller_Tq::OnEnable() {
  AdGuard::Run("AdsCaller_Tq.OnEnable", [&] {
    const AssignAdIds_Tq* facade = AssignAdIds_Tq::instance.get();
    if (isSplash) return;
    Log::Info("ads: interstitial requested (" + gameObject().name + " shown)");
    if (facade && facade->wantToSkipFirstAd) return;
    if (AdRouting::Reachable()) Probe();
  });
}

// Skips the isSplash and wantToSkipFirstAd checks of OnEnable, so a caller that never fires by
// itself can still be driven from outside.
void AdsCaller_Tq::CallingAdsThroughAssignIds(Adspref /*adspref*/, bool /*flag*/) {
  AdGuard::Run("AdsCaller_Tq.CallingAdsThroughAssignIds", [&] {
    if (AdRouting::Reachable()) Probe();
  });
}

void AdsCaller_Tq::Probe() {
  CheckInternetConnectivity_Tq* probe = CheckInternetConnectivity_Tq::_instance.get();
  if (!probe) return;
  // The answer needs nothing of this panel, so a request outlives the panel that made it: the
  // reward screen's goes with its scene while the probe still runs.
  probe->CheckInternetConnection([](bool ok, int pingTime) { Answer(ok, pingTime); });
}

void AdsCaller_Tq::InternetResponce(bool resp, int pingTime) { Answer(resp, pingTime); }

void AdsCaller_Tq::Answer(bool resp, int pingTime) {
  AdGuard::Run("AdsCaller_Tq.InternetResponce", [&] {
    // A failed probe still tries the second network but returns before the report, so no request
    // event is sent for it.
    if (!resp) {
      Static();
      return;
    }
    // The limit itself is still fast enough: 119 ms goes to mediation, 120 ms to the second
    // network only.
    if (AdRouting::SecondNetworkOnly() || pingTime > kSlowPingMs) {
      Static();
    } else {
      Applovin();
    }
    EventReporting::ReportAdEvent(EventReporting::AdAction::Request, EventReporting::AdType::Interstitial,
                                  EventReporting::kNull, EventReporting::kNull);
  });
}

void AdsCaller_Tq::StaticAd() { Static(); }

void AdsCaller_Tq::Static() {
  AdGuard::Run("AdsCaller_Tq.StaticAd", [&] { AdRouting::SecondNetworkInterstitial(); });
}

void AdsCaller_Tq::ApplovinAd() { Applovin(); }

void AdsCaller_Tq::Applovin() {
  AdGuard::Run("AdsCaller_Tq.ApplovinAd",
               [&] { AdRouting::MediationThenSecondInterstitial(AdRouting::kInterstitialTexts); });
}

// Looks at the ping alone: unlike Answer, it ignores family mode and reports no request event.
void AdsCaller_Tq::CallAdWithPing(int pingTime) {
  AdGuard::Run("AdsCaller_Tq.CallAdWithPing", [&] {
    if (pingTime > kSlowPingMs) {
      Static();
    } else {
      Applovin();
    }
  });
}

}  // namespace fp
