#include "ads/AssignAdIds_Tq.h"

#include "ads/AdGuard.h"
#include "platform/engine/EngineResets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/EngineAnalyticsSink.h"
#include "platform/sdk/EventReportSink.h"

namespace fp {
namespace {
const bool kLovinIdReset = EngineResets::Add([] { AssignAdIds_Tq::_lovinid.clear(); });
}  // namespace

void AssignAdIds_Tq::Awake() { instance = this; }

// The facade outlives every scene load; its object leaves the first scene once that is live.
void AssignAdIds_Tq::Start() {
  AdGuard::Run("AssignAdIds_Tq.Start", [&] { DontDestroyOnLoad(gameObject()); });
}

// Banner hooks: the ad networks (mediation and second network) join here when they are
// built. Until then there is no banner to show, hide or destroy.
void AssignAdIds_Tq::ShowBanner() {
  AdGuard::Run("AssignAdIds_Tq.ShowBanner", [&] { Log::Info("ads: ShowBanner: no ad network started"); });
}

void AssignAdIds_Tq::HideBanner() {
  AdGuard::Run("AssignAdIds_Tq.HideBanner", [&] { bannerShown_ = false; });
}

void AssignAdIds_Tq::DestoryBanner() {
  AdGuard::Run("AssignAdIds_Tq.DestoryBanner", [&] { bannerShown_ = false; });
}

void AssignAdIds_Tq::ShowMyBanner() {
  AdGuard::Run("AssignAdIds_Tq.ShowMyBanner", [&] { Log::Info("ads: ShowMyBanner: no ad network started"); });
}

void AssignAdIds_Tq::RequestBanner() {
  AdGuard::Run("AssignAdIds_Tq.RequestBanner", [&] {
    if (showBanner == ShowBannerEnum::showBanner) ShowBanner();
  });
}

void AssignAdIds_Tq::CallInterstitialAd(Adspref adspref, bool /*oneToOne*/) {
  AdGuard::Run("AssignAdIds_Tq.CallInterstitialAd", [&] {
    if (AdsCaller_Tq* caller = adCaller.get()) {
      caller->CallingAdsThroughAssignIds(adspref, false);
    } else {
      Log::Info("ads: CallInterstitialAd: no interstitial caller");
    }
  });
}

void AssignAdIds_Tq::ReportEventAM(const std::string& LevelNum, const std::string& status) {
  AdGuard::Run("AssignAdIds_Tq.ReportEventAM", [&] {
    Log::Info("analytics: " + std::string(kLevelEvent) + " {" + LevelNum + ": " + status + "}");
    if (EventReportSink* sink = Analytics::EventReport()) sink->ReportEvent(kLevelEvent, {{LevelNum, status}});
  });
}

void AssignAdIds_Tq::SendAnalytics(const std::string& eventName, const std::string& callingFrom,
                                   const std::string& anyValue) {
  AdGuard::Run("AssignAdIds_Tq.SendAnalytics", [&] {
    if (EngineAnalyticsSink* sink = Analytics::Engine()) sink->CustomEvent(eventName, {{callingFrom, anyValue}});
  });
}

// Hooks for the facade's start-up (retention report and remote ad settings), built with it.
void AssignAdIds_Tq::SendRetentionAnalytics() {
  AdGuard::Run("AssignAdIds_Tq.SendRetentionAnalytics", [&] { Log::Info("ads: retention report not started yet"); });
}

void AssignAdIds_Tq::CallForUpdateAdIds() {
  AdGuard::Run("AssignAdIds_Tq.CallForUpdateAdIds", [&] { UpdateAdIds(); });
}

void AssignAdIds_Tq::UpdateAdIds() {
  AdGuard::Run("AssignAdIds_Tq.UpdateAdIds", [&] { Log::Info("ads: no remote ad settings yet"); });
}

}  // namespace fp
