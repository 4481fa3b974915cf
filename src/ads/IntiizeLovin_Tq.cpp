/*
 * Connects the mediation SDK's events to loading, reporting and rewards. CallAds starts the SDK,
 * whose ready event subscribes the interstitial and rewarded handlers and requests the first ad of
 * each format. From then on the handlers keep the cycle going by requesting the next ad after a
 * display or a close and by scheduling retries after failures. They share the retry counters here
 * and the IsFromAd flag of the second network's adapter, which decides whether an app-open ad may
 * appear when the game regains focus.
 */
#include "ads/IntiizeLovin_Tq.h"

#include <cmath>

#include "ads/AdGuard.h"
#include "ads/AdsInitilizer.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/EventReporting.h"
#include "ads/IntitializeAdmobAds_Tq.h"
#include "ads/WatchRewardedVideoAd_Tq.h"
#include "platform/engine/EngineResets.h"
#include "platform/engine/Log.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/RemoteSettings.h"

namespace fp {
namespace {

// The constant exists only so that its initialiser registers the reset during static
// initialisation; nothing reads its value.
const bool kInstanceReset = EngineResets::Add([] { IntiizeLovin_Tq::instance.reset(); });

using Type = EventReporting::AdType;
using Action = EventReporting::AdAction;

const std::string& InterUnit() {
  // The function returns a reference, so the fallback must be static to outlive the call when
  // there is no facade. The two functions below do the same.
  static const std::string none;
  return AssignAdIds_Tq::instance ? AssignAdIds_Tq::instance->LovinInter : none;
}
const std::string& RewardedUnit() {
  static const std::string none;
  return AssignAdIds_Tq::instance ? AssignAdIds_Tq::instance->LovinRewarded : none;
}
const std::string& BannerUnit() {
  static const std::string none;
  return AssignAdIds_Tq::instance ? AssignAdIds_Tq::instance->BannerAdUnitId : none;
}

void Report(Action action, Type type) { EventReporting::ReportAdEvent(action, type, "null", "null"); }

void Revenue(const MediationAdInfo& info) {
  EventReporting::AdImpression("AppLovin", info.NetworkName, info.AdUnitIdentifier, info.AdFormat, info.Revenue);
}

// An SDK event handler that runs guarded, and only while the adapter is alive.
template <class... Args, class F>
auto Handler(Ref<IntiizeLovin_Tq> self, const char* what, F fn) {
  // The result is stored by the SDK event, so it captures by value. what is kept as a bare pointer
  // and must outlive the subscription, which string literals do. Args are spelled out at each call
  // because they cannot be deduced from fn.
  return [self, what, fn](const Args&... args) {
    if (IntiizeLovin_Tq* adapter = self.get()) AdGuard::Run(what, [&] { fn(*adapter, args...); });
  };
}

// 2^n seconds; grows without bound (an overflowing delay simply never comes).
float BackOff(int attempt) { return static_cast<float>(std::pow(2.0, static_cast<double>(attempt))); }

}  // namespace

// The newest adapter to awake takes the slot, even if another one already holds it.
void IntiizeLovin_Tq::Awake() { instance = this; }

std::span<const MessageEntry> IntiizeLovin_Tq::Messages() const {
  // These names are the ones the load-failure handlers pass to Invoke for a delayed retry, so a
  // renamed entry must be renamed there too.
  static constexpr MessageEntry table[] = {
      Message<&IntiizeLovin_Tq::LoadInterstitialAd>("LoadInterstitialAd"),
      Message<&IntiizeLovin_Tq::LoadRewardedAd>("LoadRewardedAd"),
  };
  return table;
}

void IntiizeLovin_Tq::CallAds() {
  AdGuard::Run("IntiizeLovin_Tq.CallAds", [&] {
    MediationSdk& sdk = MediationSdk::current();
    // CallAds may run again, for example after a consent change. The flag stops a second ready
    // handler, which would subscribe every ad handler twice and double the reports.
    if (!subscribed_) {
      sdk.OnSdkInitialized.Add([self = Ref<IntiizeLovin_Tq>(this)] {
        if (IntiizeLovin_Tq* adapter = self.get()) {
          AdGuard::Run("IntiizeLovin_Tq.OnSdkInitialized", [&] {
            Log::Info("Mediation SDK initialised");
            adapter->InitializeInterstitialAds();
            adapter->InitializeRewardedAds();
          });
        }
      });
      subscribed_ = true;
    }
    // Consent and key are handed over before InitializeSdk, so that the SDK starts with both
    // already set.
    sdk.SetHasUserConsent(AdsInitilizer::PersonlizedAds);
    sdk.SetSdkKey(AssignAdIds_Tq::_lovinid);
    sdk.InitializeSdk();
  });
}

void IntiizeLovin_Tq::InitializeInterstitialAds() {
  MediationFormatEvents& ev = MediationSdk::current().Interstitial;
  const Ref<IntiizeLovin_Tq> self(this);
  ev.OnAdLoaded.Add(Handler<std::string, MediationAdInfo>(self, "IntiizeLovin_Tq.OnInterstitialLoaded",
      [](IntiizeLovin_Tq& a, const std::string&, const MediationAdInfo&) {
        Log::Info("Interstitial loaded");
        // A successful load ends the run of failures, so the next failure waits 2 seconds again.
        a.interstitialRetryAttempt = 0;
        Report(Action::Loaded, Type::Interstitial);
      }));
  ev.OnAdLoadFailed.Add(Handler<std::string, MediationErrorInfo>(self, "IntiizeLovin_Tq.OnInterstitialLoadFailed",
      [](IntiizeLovin_Tq& a, const std::string& unit, const MediationErrorInfo& error) {
        // Counted before the delay is computed: the first failure waits 2 seconds, the second 4
        // and the third 8.
        ++a.interstitialRetryAttempt;
        Log::Info(unit + "InterstitialAdUnitId");
        Log::Error(std::string("Interstitial failed to load with error code: ") + MediationErrorCodeName(error.Code));
        a.Invoke("LoadInterstitialAd", BackOff(a.interstitialRetryAttempt));
      }));
  ev.OnAdHidden.Add(Handler<std::string, MediationAdInfo>(self, "IntiizeLovin_Tq.OnInterstitialHidden",
      [](IntiizeLovin_Tq& a, const std::string&, const MediationAdInfo&) {
        // This design event marks a finished showing. The ad event for the same action is sent
        // earlier, from the displayed handler.
        EventReporting::DesignAdEvent(Action::Show, Type::Interstitial, "Applovin", "AL");
        Log::Info("Interstitial dismissed");
        if (GameObject* obj = a.InterstitialCallBackObj.get()) {
          Log::Info("InterstitialCallBackObj is not null");
          // The search affects the log alone; no message goes to the object from here.
          for (const auto& c : obj->components()) {
            if (c && c->TypeName() == "InterstitialBasedItemsUnlocking_Tq") {
              Log::Info("InterstitialCallBackObj carries InterstitialBasedItemsUnlocking_Tq");
              break;
            }
          }
        }
        // An interstitial is used up once shown, so the next one is requested as soon as this one
        // closes.
        a.LoadInterstitialAd();
        if (IntitializeAdmobAds_Tq* admob = IntitializeAdmobAds_Tq::_instance.get()) {
          // With the remote switch on, the app-open ad is allowed again at once; otherwise the
          // second network's adapter allows it after half a second. If that adapter is gone, the
          // flag is left as it is.
          if (RemoteSettings::current().GetBool("OpenAppads", false)) IntitializeAdmobAds_Tq::IsFromAd = true;
          else admob->ResetAppOpenAd(0.5f);
        }
      }));
  ev.OnAdClicked.Add(Handler<std::string, MediationAdInfo>(self, "IntiizeLovin_Tq.OnInterstitialClicked",
      [](IntiizeLovin_Tq&, const std::string&, const MediationAdInfo&) {
        Log::Info("Ad clicked");
        Report(Action::Clicked, Type::Interstitial);
      }));
  ev.OnAdDisplayed.Add(Handler<std::string, MediationAdInfo>(self, "IntiizeLovin_Tq.OnInterstitialDisplayed",
      [](IntiizeLovin_Tq&, const std::string&, const MediationAdInfo&) {
        // False keeps OnApplicationFocus of the second network's adapter from showing an app-open
        // ad when focus returns from this one.
        IntitializeAdmobAds_Tq::IsFromAd = false;
        Report(Action::Show, Type::Interstitial);
      }));
  ev.OnAdRevenuePaid.Add(Handler<std::string, MediationAdInfo>(self, "IntiizeLovin_Tq.OnInterstitialRevenuePaid",
      [](IntiizeLovin_Tq&, const std::string&, const MediationAdInfo& info) { Revenue(info); }));
  // Requested only after all handlers are attached, so the outcome of the first load cannot be
  // missed.
  LoadInterstitialAd();
}

void IntiizeLovin_Tq::InitializeRewardedAds() {
  MediationFormatEvents& ev = MediationSdk::current().Rewarded;
  const Ref<IntiizeLovin_Tq> self(this);
  ev.OnAdLoaded.Add(Handler<std::string, MediationAdInfo>(self, "IntiizeLovin_Tq.OnRewardedLoaded",
      [](IntiizeLovin_Tq& a, const std::string&, const MediationAdInfo&) {
        Log::Info("Rewarded ad loaded");
        a.rewardedRetryAttempt = 0;
        Report(Action::Loaded, Type::RewardedVideo);
      }));
  ev.OnAdLoadFailed.Add(Handler<std::string, MediationErrorInfo>(self, "IntiizeLovin_Tq.OnRewardedLoadFailed",
      [](IntiizeLovin_Tq& a, const std::string&, const MediationErrorInfo& error) {
        // Counted apart from interstitial failures, so trouble with one format does not lengthen
        // the other's delay.
        ++a.rewardedRetryAttempt;
        Log::Error("Rewarded ad failed to load with error code: " + error.ToString());
        a.Invoke("LoadRewardedAd", BackOff(a.rewardedRetryAttempt));
      }));
  ev.OnAdDisplayFailed.Add(Handler<std::string, MediationErrorInfo, MediationAdInfo>(
      self, "IntiizeLovin_Tq.OnRewardedDisplayFailed",
      [](IntiizeLovin_Tq& a, const std::string&, const MediationErrorInfo& error, const MediationAdInfo&) {
        Log::Error("Rewarded ad failed to display with error code: " + error.ToString());
        // The ad that could not be shown is replaced at once, without the back-off used for failed
        // loads.
        a.LoadRewardedAd();
        Report(Action::FailedShow, Type::RewardedVideo);
      }));
  ev.OnAdDisplayed.Add(Handler<std::string, MediationAdInfo>(self, "IntiizeLovin_Tq.OnRewardedDisplayed",
      [](IntiizeLovin_Tq& a, const std::string&, const MediationAdInfo&) {
        // The replacement is requested while this ad is still on screen, and the hidden handler
        // asks again when it closes.
        a.LoadRewardedAd();
        IntitializeAdmobAds_Tq::IsFromAd = false;
        Log::Info("Rewarded ad displayed");
        Report(Action::Show, Type::RewardedVideo);
      }));
  ev.OnAdClicked.Add(Handler<std::string, MediationAdInfo>(self, "IntiizeLovin_Tq.OnRewardedClicked",
      [](IntiizeLovin_Tq&, const std::string&, const MediationAdInfo& info) {
        Log::Info("Rewarded ad clicked" + info.ToString());
        Report(Action::Clicked, Type::RewardedVideo);
      }));
  ev.OnAdHidden.Add(Handler<std::string, MediationAdInfo>(self, "IntiizeLovin_Tq.OnRewardedHidden",
      [](IntiizeLovin_Tq& a, const std::string&, const MediationAdInfo&) {
        Log::Info("Rewarded ad dismissed");
        a.LoadRewardedAd();
      }));
  ev.OnAdReceivedReward.Add(Handler<std::string, MediationReward, MediationAdInfo>(
      self, "IntiizeLovin_Tq.OnRewardedReceivedReward",
      [](IntiizeLovin_Tq&, const std::string&, const MediationReward&, const MediationAdInfo&) {
        Log::Info("Rewarded ad received reward");
        // The target is looked up when the reward arrives, not when the ad was shown, so
        // callBackObject must stay set until then. If it is empty or its object is gone, the
        // reward is still reported but nobody is told.
        if (GameObject* target = WatchRewardedVideoAd_Tq::callBackObject.get()) {
          SendMessage(*target, WatchRewardedVideoAd_Tq::kVideoWatches, false);
        }
        Report(Action::RewardReceived, Type::RewardedVideo);
        // Lets the app-open ad return half a second after the reward.
        if (IntitializeAdmobAds_Tq* admob = IntitializeAdmobAds_Tq::_instance.get()) admob->ResetAppOpenAd(0.5f);
      }));
  ev.OnAdRevenuePaid.Add(Handler<std::string, MediationAdInfo>(self, "IntiizeLovin_Tq.OnRewardedRevenuePaid",
      [](IntiizeLovin_Tq&, const std::string&, const MediationAdInfo& info) { Revenue(info); }));
  LoadRewardedAd();
}

bool IntiizeLovin_Tq::HasInterstitalAd() {
  // Starts as false, so an exception caught by the guard reads as no ad available.
  bool ready = false;
  AdGuard::Run("IntiizeLovin_Tq.HasInterstitalAd", [&] { ready = MediationSdk::current().IsInterstitialReady(InterUnit()); });
  return ready;
}

void IntiizeLovin_Tq::ShowInterstitialAd(GameObject* obj) {
  AdGuard::Run("IntiizeLovin_Tq.ShowInterstitialAd", [&] {
    MediationSdk& sdk = MediationSdk::current();
    // Checked again here although callers can ask HasInterstitalAd first. When nothing is ready,
    // the method returns before changing the callback object or IsFromAd, and it does not request
    // a load.
    if (!sdk.IsInterstitialReady(InterUnit())) {
      Log::Info("Ad not ready");
      return;
    }
    // Stored before the ad is shown, because the hidden handler reads it.
    InterstitialCallBackObj = obj;
    IntitializeAdmobAds_Tq::IsFromAd = false;
    sdk.ShowInterstitial(InterUnit());
  });
}

void IntiizeLovin_Tq::LoadInterstitialAd() {
  AdGuard::Run("IntiizeLovin_Tq.LoadInterstitialAd", [&] { MediationSdk::current().LoadInterstitial(InterUnit()); });
}

bool IntiizeLovin_Tq::HasRewardedAd() {
  bool ready = false;
  AdGuard::Run("IntiizeLovin_Tq.HasRewardedAd", [&] { ready = MediationSdk::current().IsRewardedAdReady(RewardedUnit()); });
  return ready;
}

// Rewards go to WatchRewardedVideoAd_Tq::callBackObject, never to `currentObject`.
void IntiizeLovin_Tq::ShowRewardedAd(GameObject* /*currentObject*/) {
  AdGuard::Run("IntiizeLovin_Tq.ShowRewardedAd", [&] {
    MediationSdk& sdk = MediationSdk::current();
    // The same early exit as for interstitials: IsFromAd changes only when an ad is really about
    // to be shown.
    if (!sdk.IsRewardedAdReady(RewardedUnit())) {
      Log::Info("Ad not ready");
      return;
    }
    IntitializeAdmobAds_Tq::IsFromAd = false;
    sdk.ShowRewardedAd(RewardedUnit());
  });
}

void IntiizeLovin_Tq::LoadRewardedAd() {
  AdGuard::Run("IntiizeLovin_Tq.LoadRewardedAd", [&] { MediationSdk::current().LoadRewardedAd(RewardedUnit()); });
}

void IntiizeLovin_Tq::InitializeBannerAds() {
  AdGuard::Run("IntiizeLovin_Tq.InitializeBannerAds", [&] {
    MediationSdk& sdk = MediationSdk::current();
    // A copy, because the revenue handler below captures it and runs long after this call.
    const std::string unit = BannerUnit();
    sdk.CreateBanner(unit, MediationSdk::BannerPosition::TopCenter);
    sdk.SetBannerBackgroundColor(unit, 0x000000);
    // Each call creates the banner again, but the revenue handler is added once; a second one
    // would report every payment twice.
    if (bannerSubscribed_) return;
    bannerSubscribed_ = true;
    sdk.Banner.OnAdRevenuePaid.Add(Handler<std::string, MediationAdInfo>(Ref<IntiizeLovin_Tq>(this),
        "IntiizeLovin_Tq.OnBannerRevenuePaid",
        [unit](IntiizeLovin_Tq&, const std::string& paidUnit, const MediationAdInfo& info) {
          // Filters by the unit id that was current when the handler was added; payments for
          // another unit are not reported.
          if (paidUnit == unit) Revenue(info);
        }));
  });
}

void IntiizeLovin_Tq::ShowBanner() {
  AdGuard::Run("IntiizeLovin_Tq.ShowBanner", [&] { MediationSdk::current().ShowBanner(BannerUnit()); });
}

void IntiizeLovin_Tq::HideBanner() {
  AdGuard::Run("IntiizeLovin_Tq.HideBanner", [&] { MediationSdk::current().HideBanner(BannerUnit()); });
}

void IntiizeLovin_Tq::DestroyBanner() {
  AdGuard::Run("IntiizeLovin_Tq.DestroyBanner", [&] { MediationSdk::current().DestroyBanner(BannerUnit()); });
}

void IntiizeLovin_Tq::ToggleBannerVisibility() {
  AdGuard::Run("IntiizeLovin_Tq.ToggleBannerVisibility", [&] {
    // ShowBanner and HideBanner do not touch the flag, so it follows toggles and not direct calls.
    // It starts as false: the first toggle shows the banner, the second hides it.
    if (isBannerShowing) HideBanner();
    else ShowBanner();
    isBannerShowing = !isBannerShowing;
  });
}

}  // namespace fp
