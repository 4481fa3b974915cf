/*
 * Passes the game's ad and analytics calls on to the objects that do the work: banner calls to the
 * second network's singleton, interstitials to adCaller, reports to the sinks. The banner
 * operations share one static bannerView, and whether it exists decides between asking for a
 * banner and acting on the one at hand. Start loads the SDK key and, where the device allows it,
 * schedules the remote settings. UpdateAdIds writes those to preferences and leaves the fields
 * alone, so a new SDK key reaches _lovinid at the next Start.
 */
#include "ads/AssignAdIds_Tq.h"

#include <cstdio>
#include <optional>

#include "ads/AdGuard.h"
#include "ads/IntitializeAdmobAds_Tq.h"
#include "ads/DateValue.h"
#include "ads/StorePage.h"
#include "platform/device/Device.h"
#include "platform/engine/Camera.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefTransaction.h"
#include "platform/sdk/RemoteSettings.h"
#include "platform/engine/EngineResets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/EngineAnalyticsSink.h"
#include "platform/sdk/EventReportSink.h"

namespace fp {
namespace {
// _lovinid is static and outlives the component, so its clearing is registered with the engine's
// resets. The constant is there only to make the registration run during static initialisation.
const bool kLovinIdReset = EngineResets::Add([] { AssignAdIds_Tq::_lovinid.clear(); });
}  // namespace

void AssignAdIds_Tq::Awake() { instance = this; }

// The facade's start, once, in the first scene. It outlives every scene load; its object
// leaves the first scene once that is live.
void AssignAdIds_Tq::Start() {
  AdGuard::Run("AssignAdIds_Tq.Start", [&] {
    Screen::set_sleepTimeout(Screen::NeverSleep);
    DontDestroyOnLoad(gameObject());
    // A key saved by an earlier remote update wins; the LovinID field is only the fallback.
    _lovinid = PlayerPrefs::GetString(kLovinIdKey, LovinID);
    const int totalMB = Device::current().memory().totalMB;
    if (totalMB >= kLowEndLimitMB) SetLowEndDevices = false;
    // The switch alone can mark a device as low-end, and the line above clears it from 2101 MB up.
    // With 2000 MB and the switch set this block is skipped; with 2000 MB and the switch off it
    // runs.
    if (totalMB >= kLowEndLimitMB || !SetLowEndDevices) {
      SendRetentionAnalytics();
      StartCoroutine(UpdateAdIdsLater());
    }
    rates_us = StorePage::AppPage(Device::current().applicationIdentifier);
  });
}

Routine AssignAdIds_Tq::UpdateAdIdsLater() {
  co_await WaitForSecondsRealtime(kRemoteUpdateDelaySeconds);
  CallForUpdateAdIds();
}

// Banner operations: every branch works on the second network's banner.
namespace {
// Null until the network's object exists, so each banner operation tests the result before using
// it.
IntitializeAdmobAds_Tq* SecondNetwork() { return IntitializeAdmobAds_Tq::_instance.get(); }
}  // namespace

bool AssignAdIds_Tq::bannerShown() const {
  return IntitializeAdmobAds_Tq::bannerView && IntitializeAdmobAds_Tq::bannerView->visible();
}

// The view is tested first: without one a banner is requested, and an existing one is shown or,
// when the switch says hideBanner, destroyed.
void AssignAdIds_Tq::ShowBanner() {
  AdGuard::Run("AssignAdIds_Tq.ShowBanner", [&] {
    Log::Info("ads: ShowBanner");
    IntitializeAdmobAds_Tq* admob = SecondNetwork();
    if (!admob) return;
    if (!IntitializeAdmobAds_Tq::bannerView) return admob->RequestBanner();
    if (showBanner == ShowBannerEnum::showBanner) admob->ShowBanner();
    else admob->DestoryBanner();
  });
}

// A hidden banner keeps its view, so a later ShowBanner can bring it back without a new request.
// With the switch on hideBanner the banner is destroyed instead.
void AssignAdIds_Tq::HideBanner() {
  AdGuard::Run("AssignAdIds_Tq.HideBanner", [&] {
    IntitializeAdmobAds_Tq* admob = SecondNetwork();
    if (!admob || !IntitializeAdmobAds_Tq::bannerView) return;
    if (showBanner == ShowBannerEnum::showBanner) admob->HideBanner();
    else admob->DestoryBanner();
  });
}

void AssignAdIds_Tq::DestoryBanner() {
  AdGuard::Run("AssignAdIds_Tq.DestoryBanner", [&] {
    if (IntitializeAdmobAds_Tq* admob = SecondNetwork(); admob && IntitializeAdmobAds_Tq::bannerView) admob->DestoryBanner();
  });
}

// Goes straight to a request, looking neither at the showBanner switch nor at an existing view.
void AssignAdIds_Tq::ShowMyBanner() {
  AdGuard::Run("AssignAdIds_Tq.ShowMyBanner", [&] {
    if (IntitializeAdmobAds_Tq* admob = SecondNetwork()) admob->RequestBanner();
    else Log::Info("ads: ShowMyBanner: no ad network started");
  });
}

// Here the switch comes first: with hideBanner nothing is requested or shown. A view that already
// exists is shown again instead of being requested twice.
void AssignAdIds_Tq::RequestBanner() {
  AdGuard::Run("AssignAdIds_Tq.RequestBanner", [&] {
    if (showBanner != ShowBannerEnum::showBanner) return;
    IntitializeAdmobAds_Tq* admob = SecondNetwork();
    if (!admob) return;
    if (IntitializeAdmobAds_Tq::bannerView) admob->ShowBanner();
    else admob->RequestBanner();
  });
}

// The second argument is ignored; the caller object is handed a fixed false.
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

// Reports the days since the first start as text with six decimals. A first start 36 hours ago
// gives "1.500000"; on the very first run the stored date and the current one come from the same
// `now`, which gives "0.000000".
void AssignAdIds_Tq::SendRetentionAnalytics() {
  AdGuard::Run("AssignAdIds_Tq.SendRetentionAnalytics", [&] {
    const auto now = Device::current().Now();
    // Written only when absent, so later starts keep the first date. It must come before the read
    // below, which expects a value.
    if (!PlayerPrefs::HasKey(kStartDateKey)) PlayerPrefs::SetString(kStartDateKey, std::to_string(DateValue::FromTime(now)));
    const std::string stored = PlayerPrefs::GetString(kStartDateKey);
    std::optional<int64_t> old = DateValue::Parse(stored);
    if (!old) {
      // A damaged date would report nonsense for ever: start counting again from now.
      Log::Error("ads: preference \"" + std::string(kStartDateKey) + "\" holds \"" + stored +
                 "\", not a date; it is set to now");
      old = DateValue::FromTime(now);
      // Saved again as well, so that the next start finds a readable date and counts from here.
      PlayerPrefs::SetString(kStartDateKey, std::to_string(*old));
    }
    oldDate = DateValue::ToTime(*old);
    currentDate = now;
    const double days = DateValue::DaysBetween(*old, DateValue::FromTime(now));
    char text[64];
    // Parse bounds the stored date to the years 1 to 9999, so the day count has at most seven
    // digits before the point and fits the buffer easily.
    std::snprintf(text, sizeof text, "%.6f", days);
    SendAnalytics(kRetentionEvent, kRetentionParam, text);
  });
}

void AssignAdIds_Tq::CallForUpdateAdIds() {
  AdGuard::Run("AssignAdIds_Tq.CallForUpdateAdIds", [&] { UpdateAdIds(); });
}

void AssignAdIds_Tq::UpdateAdIds() {
  AdGuard::Run("AssignAdIds_Tq.UpdateAdIds", [&] {
    const RemoteSettings& remote = RemoteSettings::current();
    const int counter = remote.GetInt(kUpdateCounterKey, 0);
    // Only a higher counter counts as news. With 4 stored, a remote 5 is applied and stored, and
    // the next start sees 5 <= 5 and stops. A counter missing on both sides gives 0 <= 0 and
    // changes nothing.
    if (counter <= PlayerPrefs::GetInt(kUpdateCounterKey, 0)) return;
    // The six writes belong together: a new counter with old values would never be retried.
    PrefTransaction update(PlayerPrefs::Current());
    PlayerPrefs::SetInt(kUpdateCounterKey, counter);
    // A setting the remote side lacks is still written, with this object's field as its value, so
    // it replaces what an earlier update stored. Show_Tq has no field and falls back to 0.
    PlayerPrefs::SetInt("show_banner", remote.GetInt("show_banner", static_cast<int>(showBanner)));
    PlayerPrefs::SetInt("banner_type", remote.GetInt("banner_type", static_cast<int>(bannerType)));
    PlayerPrefs::SetInt("Show_Tq", remote.GetInt("Show_Tq", 0));
    PlayerPrefs::SetString("admobBanner", remote.GetString("admobBanner", admobBanner));
    PlayerPrefs::SetString(kLovinIdKey, remote.GetString(kLovinIdKey, LovinID));
    Log::Info("ads: remote ad settings applied (updateCounter " + std::to_string(counter) + ")");
  });
}

}  // namespace fp
