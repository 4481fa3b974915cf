/*
 * Takes a rewarded-video request from the press to a show or a failure message. CallRewardedAd
 * checks the network and starts the probe; its answer reaches InternetResponce, which picks either
 * CallRewardedAdPerLovin, with two networks to try, or AdmobAd, with one. Both end by showing a
 * ready video or by sending the failure and a toast. The requester is shared through the static
 * callBackObject, so it must be set before the call.
 */
#include "ads/WatchRewardedVideoAd_Tq.h"

#include "ads/AdGuard.h"
#include "ads/AdRouting.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/CheckInternetConnectivity_Tq.h"
#include "ads/EventReporting.h"
#include "ads/IntiizeLovin_Tq.h"
#include "ads/IntitializeAdmobAds_Tq.h"
#include "platform/engine/Log.h"

namespace fp {
namespace {
using AdType = EventReporting::AdType;
using AdAction = EventReporting::AdAction;
}  // namespace

void WatchRewardedVideoAd_Tq::Start() { instance = this; }

void WatchRewardedVideoAd_Tq::CallRewardedAd() {
  AdGuard::Run("WatchRewardedVideoAd_Tq.CallRewardedAd", [&] {
    const AssignAdIds_Tq* facade = AssignAdIds_Tq::instance.get();
    if (facade && facade->TestingInEditor) {
      CallRewardedAdPerLovin();
      return;
    }
    if (!AdRouting::Reachable()) {
      AdRouting::SendRewardedFailed();
      AdRouting::Toast(AdRouting::kNoInternetToast);
      return;
    }
    CheckInternetConnectivity_Tq* probe = CheckInternetConnectivity_Tq::_instance.get();
    if (!probe) {
      Log::Warning("ads: no connectivity probe; the rewarded video goes to the second network");
      // The false answer takes the second-network branch before the ping is read, so -1 is only a
      // filler.
      InternetResponce(false, -1);
      return;
    }
    // The answer may arrive after this component is gone; the Ref then yields null and the answer
    // is dropped.
    Ref<WatchRewardedVideoAd_Tq> self(*this);
    probe->CheckInternetConnection([self](bool ok, int pingTime) {
      if (WatchRewardedVideoAd_Tq* me = self.get()) me->InternetResponce(ok, pingTime);
    });
  });
}

void WatchRewardedVideoAd_Tq::InternetResponce(bool resp, int pingTime) {
  AdGuard::Run("WatchRewardedVideoAd_Tq.InternetResponce", [&] {
    if (!resp) {
      AdmobAd();
      return;
    }
    // A ping of 119 still goes to mediation, 120 goes to the second network.
    if (AdRouting::SecondNetworkOnly() || pingTime > kSlowPingMs) {
      AdmobAd();
    } else {
      CallRewardedAdPerLovin();
    }
    // Reached only after a successful probe, whichever network was chosen; a failed one returns
    // above without this event.
    EventReporting::ReportAdEvent(AdAction::Request, AdType::RewardedVideo, EventReporting::kNull, EventReporting::kNull);
  });
}

void WatchRewardedVideoAd_Tq::CallAdWithPing(int pingTime) {
  AdGuard::Run("WatchRewardedVideoAd_Tq.CallAdWithPing", [&] {
    if (pingTime > kSlowPingMs) {
      AdmobAd();
    } else {
      CallRewardedAdPerLovin();
    }
  });
}

void WatchRewardedVideoAd_Tq::CallRewardedAdPerLovin() {
  AdGuard::Run("WatchRewardedVideoAd_Tq.CallRewardedAdPerLovin", [&] {
    // Checked again because the network may have dropped while the probe ran, and the
    // TestingInEditor route comes here without an earlier check.
    if (!AdRouting::Reachable()) {
      AdRouting::SendRewardedFailed();
      AdRouting::Toast(AdRouting::kNoInternetToast);
      return;
    }
    EventReporting::MaxOrAdmob(AdType::RewardedVideo, "MaxRewardedRequested");
    IntiizeLovin_Tq* mediation = IntiizeLovin_Tq::instance.get();
    if (mediation && mediation->HasRewardedAd()) {
      mediation->ShowRewardedAd(nullptr);
      EventReporting::MaxOrAdmob(AdType::RewardedVideo, "MaxRewardedShow");
      return;
    }
    // Reported when mediation is absent or has no video ready, before the fallback is tried, so
    // one request can log both MaxRewardedFailed and AdmobRewardedShow.
    EventReporting::MaxOrAdmob(AdType::RewardedVideo, "MaxRewardedFailed");
    IntitializeAdmobAds_Tq* second = IntitializeAdmobAds_Tq::_instance.get();
    if (second && second->HasRewardedAvaiable()) {
      second->ShowRewardedAd();
      EventReporting::MaxOrAdmob(AdType::RewardedVideo, "AdmobRewardedShow");
      return;
    }
    EventReporting::MaxOrAdmob(AdType::RewardedVideo, "AdmobRewardedFailed");
    AdRouting::SendRewardedFailed();
    AdRouting::Toast(AdRouting::kNoVideoToast);
  });
}

void WatchRewardedVideoAd_Tq::AdmobAd() {
  AdGuard::Run("WatchRewardedVideoAd_Tq.AdmobAd", [&] {
    IntitializeAdmobAds_Tq* second = IntitializeAdmobAds_Tq::_instance.get();
    if (second && second->HasRewardedAvaiable()) {
      second->ShowRewardedAd();
      return;
    }
    AdRouting::SendRewardedFailed();
    AdRouting::Toast(AdRouting::kNoVideoToast);
  });
}

}  // namespace fp
