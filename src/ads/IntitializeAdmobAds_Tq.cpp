/*
 * Runs the second ad network: it initialises the SDK, picks unit ids, and requests, shows and
 * replaces banners, interstitials and rewarded videos. CallAds leads to InitStep, which resets the
 * id rotation and starts the first requests. A failed load moves that format's stored index to the
 * next id and requests again, until its list is used up. The current ad objects are static and
 * shared by all handlers, and so is IsFromAd, which must be true for an app-open ad to appear when
 * focus returns.
 */
#include "ads/IntitializeAdmobAds_Tq.h"

#include "ads/AdGuard.h"
#include "ads/AdsInitilizer.h"
#include "ads/AppOpenAdManager.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/EventReporting.h"
#include "ads/IntiizeLovin_Tq.h"
#include "ads/InterstitialBasedItemsUnlocking_Tq.h"
#include "ads/WatchRewardedVideoAd_Tq.h"
#include "platform/engine/EngineResets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/RemoteSettings.h"

namespace fp {
namespace {

// Registered during static initialisation. Clearing these statics keeps ad objects and the
// IsFromAd state from surviving an engine reset.
const bool kStaticsReset = EngineResets::Add([] {
  IntitializeAdmobAds_Tq::bannerView.reset();
  IntitializeAdmobAds_Tq::interstitial.reset();
  IntitializeAdmobAds_Tq::rewardBasedVideo.reset();
  IntitializeAdmobAds_Tq::_instance.reset();
  IntitializeAdmobAds_Tq::IsFromAd = false;
});

using Type = EventReporting::AdType;
using Action = EventReporting::AdAction;

// Preference keys under which the rotation stores its current position in each id list. UnitFor
// reads the first four; kBigBannerKey is not among them.
constexpr const char* kBannerKey = "BannerID";
constexpr const char* kInterKey = "InterstitialID";
constexpr const char* kRewardedKey = "RewardedAdID";
constexpr const char* kAppOpenKey = "AppopenID";
constexpr const char* kBigBannerKey = "BigbannerAdID";

AssignAdIds_Tq* Facade() { return AssignAdIds_Tq::instance.get(); }

// Signed, so that it can be compared with a stored index, which may be negative.
int Count(const std::vector<std::string>& ids) { return static_cast<int>(ids.size()); }

// Whether the rotation may move past `key`'s index: stores and returns true when it can.
bool NextIndex(const char* key, const std::vector<std::string>& ids) {
  // With three ids the stored index goes from 0 to 1 to 2. The next call computes 3, returns false
  // and leaves 2 stored. An empty list returns false at once.
  const int next = PlayerPrefs::GetInt(key, 0) + 1;
  if (next < 0 || next >= Count(ids)) return false;
  PlayerPrefs::SetInt(key, next);
  return true;
}

void SendToRequester(const char* message) {
  if (GameObject* target = WatchRewardedVideoAd_Tq::callBackObject.get()) SendMessage(*target, message, false);
}

// An SDK event handler that runs guarded, and only while the adapter is alive.
template <class... Args, class F>
auto Handler(const char* what, F fn) {
  // Takes the adapter from _instance when the handler is made, so Awake must have run before any
  // request. As what is kept as a pointer, pass a string literal.
  return [self = IntitializeAdmobAds_Tq::_instance, what, fn](const Args&... args) {
    if (IntitializeAdmobAds_Tq* adapter = self.get()) AdGuard::Run(what, [&] { fn(*adapter, args...); });
  };
}

SecondNetworkBannerSize BannerSize(AssignAdIds_Tq::BannerType type) {
  switch (type) {
    case AssignAdIds_Tq::BannerType::Simple_Banner: return SecondNetworkBannerSize::Standard;
    case AssignAdIds_Tq::BannerType::Adaptive_Banner: return SecondNetworkBannerSize::AnchoredAdaptive;
    default: return SecondNetworkBannerSize::Smart;
  }
}

}  // namespace

std::string IntitializeAdmobAds_Tq::UnitFor(AdFormat format) {
  // Order of choice: the test id if test ids are on, then the list entry at the stored index, then
  // the single fallback id. With two ids, index 1 gives the second one and index 2 gives the
  // fallback; an empty list gives the fallback for every index.
  const AssignAdIds_Tq* f = Facade();
  if (!f) return {};
  const std::vector<std::string>* ids = nullptr;
  const std::string* fallback = nullptr;
  const char* key = nullptr;
  const char* test = nullptr;
  // Each case must set all four pointers, which are used below without a null check; a new
  // AdFormat needs its own case.
  switch (format) {
    case AdFormat::Banner: ids = &f->BannerIds, fallback = &f->admobBanner, key = kBannerKey, test = SecondNetworkSdk::kTestBannerId; break;
    case AdFormat::Interstitial: ids = &f->InterIDs, fallback = &f->admobInterstial, key = kInterKey, test = SecondNetworkSdk::kTestInterstitialId; break;
    case AdFormat::Rewarded: ids = &f->RewardedIDs, fallback = &f->admobRewarded, key = kRewardedKey, test = SecondNetworkSdk::kTestRewardedId; break;
    case AdFormat::AppOpen: ids = &f->AppOpenIDs, fallback = &f->admobAppID, key = kAppOpenKey, test = SecondNetworkSdk::kTestAppOpenId; break;
  }
  if (f->AdmobTestIds) return test;
  const int index = PlayerPrefs::GetInt(key, 0);
  return index >= 0 && index < Count(*ids) ? (*ids)[static_cast<std::size_t>(index)] : *fallback;
}

void IntitializeAdmobAds_Tq::Revenue(AdFormat format, const SecondNetworkAdValue& value) {
  const AssignAdIds_Tq* f = Facade();
  std::string unit;
  if (f) {
    switch (format) {
      case AdFormat::Banner: unit = f->admobBanner; break;
      case AdFormat::Interstitial: unit = f->admobInterstial; break;
      case AdFormat::Rewarded: unit = f->admobRewarded; break;
      case AdFormat::AppOpen: unit = f->admobAppID; break;
    }
  }
  EventReporting::AdImpression("admob", "admob", unit, AdFormatName(format),
                               static_cast<double>(value.valueMicros) / 1'000'000.0);
}

void IntitializeAdmobAds_Tq::Awake() { _instance = this; }

// InitStep must come after this, or the flag it sets would be cleared again and requests that
// depend on it would be refused.
void IntitializeAdmobAds_Tq::Start() { IsInitialized = false; }

void IntitializeAdmobAds_Tq::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  AdGuard::Run("IntitializeAdmobAds_Tq.OnApplicationFocus", [&] {
    Log::Info(std::string("Is From Ad ? :  ") + (IsFromAd ? "True" : "False"));
    // Read the flag as permission: true lets the app-open ad show on return to the game, and
    // full-screen ads set it to false to hold it back.
    if (IsFromAd) AppOpenAdManager::instance().ShowAdIfAvailable();
  });
}

void IntitializeAdmobAds_Tq::CallAds() {
  AdGuard::Run("IntitializeAdmobAds_Tq.CallAds", [&] {
    SecondNetworkSdk::current().Initialize([self = Ref<IntitializeAdmobAds_Tq>(this)] {
      // Initialisation finishes later, so the adapter may be gone by then; in that case no ads are
      // requested.
      if (IntitializeAdmobAds_Tq* adapter = self.get()) {
        AdGuard::Run("IntitializeAdmobAds_Tq.OnInitialized", [&] { adapter->InitStep(); });
      }
    });
  });
}

void IntitializeAdmobAds_Tq::InitStep() {
  // Every initialisation starts the rotation at the first id. This has to precede the requests
  // below, because UnitFor reads these indexes.
  for (const char* key : {kInterKey, kBannerKey, kAppOpenKey, kBigBannerKey, kRewardedKey}) PlayerPrefs::SetInt(key, 0);
  // Set before the banner coroutine starts, since RequestBanner returns without doing anything
  // while it is false.
  IsInitialized = true;
  IsFromAd = true;
  StartCoroutine(CallBanner());
  AppOpenAdManager::instance().LoadAd();
  RequestAdmobInterstitial();
  CallRewardBasedVideo();
  if (const AssignAdIds_Tq* f = Facade(); f && f->showBanner == AssignAdIds_Tq::ShowBannerEnum::hideBanner) {
    BannerStatus = false;
    // The preference is the reverse of BannerStatus: 1 stands for hidden and 0 for shown.
    // ShowBanner and HideBanner keep the same pairing.
    PlayerPrefs::SetInt("BannerStatus", 1);
  }
}

std::string IntitializeAdmobAds_Tq::GetBannerID() { return UnitFor(AdFormat::Banner); }
std::string IntitializeAdmobAds_Tq::GetInterstialID() { return UnitFor(AdFormat::Interstitial); }
std::string IntitializeAdmobAds_Tq::GetRewardedID() { return UnitFor(AdFormat::Rewarded); }

void IntitializeAdmobAds_Tq::RequestForFamily() {
  AdGuard::Run("IntitializeAdmobAds_Tq.RequestForFamily", [&] {
    const AssignAdIds_Tq* f = Facade();
    // Each request method calls this before creating its ad, so a changed family setting applies
    // from the next request. Without a facade the tag is false.
    SecondNetworkSdk::current().SetRequestConfiguration({.tagForUnderAgeOfConsent = f && f->IsForFamily});
  });
}

SecondNetworkRequest IntitializeAdmobAds_Tq::BuildRequest() {
  SecondNetworkRequest request;
  // The extra asks for non-personalised ads, so the consent flag is inverted: consent gives "0",
  // no consent gives "1".
  request.AddExtra("npa", AdsInitilizer::PersonlizedAds ? "0" : "1");
  return request;
}

// Remote switch for what follows a closed interstitial: true allows the app-open ad at once, false
// after a short delay. It counts as false when no remote value exists.
bool IntitializeAdmobAds_Tq::ShowAfterAd() { return RemoteSettings::current().GetBool("OpenAppads", false); }

Routine IntitializeAdmobAds_Tq::ResetAppOpen(float delay) {
  // Waits in real time, so a paused or slowed game does not hold the permission back.
  co_await WaitForSecondsRealtime(delay);
  IsFromAd = true;
}

void IntitializeAdmobAds_Tq::ResetAppOpenAd(float delay) {
  AdGuard::Run("IntitializeAdmobAds_Tq.ResetAppOpenAd", [&] { StartCoroutine(ResetAppOpen(delay)); });
}

// ---- banner ----

Routine IntitializeAdmobAds_Tq::CallBanner() {
  // Tries once a second until a banner object exists, which lets the facade or its showBanner
  // setting arrive late. The loop ends when the object is created, not when an ad has loaded;
  // failed loads are handled by the banner's own handler.
  while (!bannerView) {
    if (const AssignAdIds_Tq* f = Facade(); f && f->showBanner == AssignAdIds_Tq::ShowBannerEnum::showBanner) {
      RequestBanner();
    }
    if (bannerView) break;
    co_await WaitForSecondsRealtime(1);
  }
}

void IntitializeAdmobAds_Tq::RequestBanner() {
  AdGuard::Run("IntitializeAdmobAds_Tq.RequestBanner", [&] {
    if (!IsInitialized) return;
    const AssignAdIds_Tq* f = Facade();
    const std::string unit = GetBannerID();
    // The old view is destroyed before its pointer is overwritten, so that two banners do not stay
    // on screen.
    if (bannerView) bannerView->Destroy();
    // The mediation banner may be up as the fallback from an earlier failure; it makes way for
    // this attempt.
    if (IntiizeLovin_Tq* lovin = IntiizeLovin_Tq::instance.get()) lovin->HideBanner();
    RequestForFamily();
    // A plain numeric cast, so the values of the facade's position enum must stay in step with
    // SecondNetworkAdPosition. Without a facade the banner is a smart one at the bottom.
    const auto position = f ? static_cast<SecondNetworkAdPosition>(f->adsPosition) : SecondNetworkAdPosition::Bottom;
    bannerView = SecondNetworkSdk::current().CreateBanner(
        unit, BannerSize(f ? f->bannerType : AssignAdIds_Tq::BannerType::Smart_Banner), position);
    bannerView->OnAdLoaded.Add(Handler<>("IntitializeAdmobAds_Tq.OnBannerLoaded", [](IntitializeAdmobAds_Tq&) {
      EventReporting::ReportAdEvent(Action::Loaded, Type::Banner, "null", "null");
    }));
    bannerView->OnAdFailedToLoad.Add(Handler<SecondNetworkError>(
        "IntitializeAdmobAds_Tq.OnBannerFailedToLoad", [](IntitializeAdmobAds_Tq& a, const SecondNetworkError& e) {
          Log::Warning("second network banner failed to load: " + e.GetMessage());
          const AssignAdIds_Tq* facade = Facade();
          // With two ids, the first failure stores index 1 and requests again; the second finds no
          // further id and falls back to the mediation banner. A missing facade leads straight to
          // that fallback.
          if (facade && NextIndex(kBannerKey, facade->BannerIds)) {
            a.RequestBanner();
          } else if (IntiizeLovin_Tq* lovin = IntiizeLovin_Tq::instance.get()) {
            lovin->InitializeBannerAds();
          }
          // Sent for every failed id, including those followed by another attempt.
          EventReporting::ReportAdEvent(Action::FailedShow, Type::Banner, "null", "null");
        }));
    bannerView->OnAdOpening.Add(Handler<>("IntitializeAdmobAds_Tq.OnBannerOpening", [](IntitializeAdmobAds_Tq&) {
      EventReporting::ReportAdEvent(Action::Show, Type::Banner, "null", "null");
    }));
    bannerView->OnPaidEvent.Add(Handler<SecondNetworkAdValue>(
        "IntitializeAdmobAds_Tq.OnBannerPaid",
        [](IntitializeAdmobAds_Tq&, const SecondNetworkAdValue& v) { Revenue(AdFormat::Banner, v); }));
    // Loading comes last, after every handler is attached, so no result is lost. The interstitial
    // and rewarded requests keep the same order.
    bannerView->Load(BuildRequest());
  });
}

void IntitializeAdmobAds_Tq::ShowBanner() {
  AdGuard::Run("IntitializeAdmobAds_Tq.ShowBanner", [&] {
    // Without a banner object neither BannerStatus nor the stored preference changes.
    if (!bannerView) return;
    bannerView->Show();
    BannerStatus = true;
    PlayerPrefs::SetInt("BannerStatus", 0);
  });
}

void IntitializeAdmobAds_Tq::HideBanner() {
  AdGuard::Run("IntitializeAdmobAds_Tq.HideBanner", [&] {
    if (!bannerView) return;
    bannerView->Hide();
    BannerStatus = false;
    PlayerPrefs::SetInt("BannerStatus", 1);
  });
}

// The reference stays set, so the facade still sees a banner afterwards.
void IntitializeAdmobAds_Tq::DestoryBanner() {
  AdGuard::Run("IntitializeAdmobAds_Tq.DestoryBanner", [&] {
    if (bannerView) bannerView->Destroy();
  });
}

// ---- interstitial ----

bool IntitializeAdmobAds_Tq::HasAdmobInterstialAvaible() {
  bool available = false;
  AdGuard::Run("IntitializeAdmobAds_Tq.HasAdmobInterstialAvaible", [&] {
    if (!IsInitialized) return;
    available = interstitial && interstitial->IsLoaded();
    // Asking has a side effect: when nothing is loaded, a new request starts, so that a later call
    // may succeed. This call still returns false.
    if (!available) RequestAdmobInterstitial();
  });
  return available;
}

void IntitializeAdmobAds_Tq::ShowAdmobInterstialAd() {
  AdGuard::Run("IntitializeAdmobAds_Tq.ShowAdmobInterstialAd", [&] {
    // Readiness is not checked here; HasAdmobInterstialAvaible is the method that answers that.
    if (interstitial) interstitial->Show();
  });
}

void IntitializeAdmobAds_Tq::RequestAdmobInterstitial() {
  AdGuard::Run("IntitializeAdmobAds_Tq.RequestAdmobInterstitial", [&] {
    const std::string unit = GetInterstialID();
    // Releases the previous ad before its pointer is replaced.
    if (interstitial) interstitial->Destroy();
    RequestForFamily();
    interstitial = SecondNetworkSdk::current().CreateInterstitial(unit);
    interstitial->OnAdFailedToLoad.Add(Handler<SecondNetworkError>(
        "IntitializeAdmobAds_Tq.OnInterstitialFailedToLoad", [](IntitializeAdmobAds_Tq& a, const SecondNetworkError& e) {
          Log::Warning("second network interstitial failed to load: " + e.GetMessage());
          // Stops when the list is used up, leaving the index on the last id. Another request then
          // comes from HasAdmobInterstialAvaible or from a new initialisation.
          if (const AssignAdIds_Tq* facade = Facade(); facade && NextIndex(kInterKey, facade->InterIDs)) {
            a.RequestAdmobInterstitial();
          }
          EventReporting::DesignAdEvent(Action::FailedShow, Type::Interstitial, "admob", "GA");
        }));
    interstitial->OnAdOpening.Add(Handler<>("IntitializeAdmobAds_Tq.OnInterstitialOpening",
                                            [](IntitializeAdmobAds_Tq&) { IsFromAd = false; }));
    interstitial->OnAdClosed.Add(Handler<>("IntitializeAdmobAds_Tq.OnInterstitialClosed", [](IntitializeAdmobAds_Tq& a) {
      // The waiting lock is told first, before this ad is destroyed and the next one requested.
      if (GameObject* target = InterstitialBasedItemsUnlocking_Tq::callBackObjectForInter.get()) {
        SendMessage(*target, InterstitialBasedItemsUnlocking_Tq::kAdWatched, false);
      }
      if (interstitial) interstitial->Destroy();
      // Back to the first id before the new request, which reads the index when it picks its unit.
      PlayerPrefs::SetInt(kInterKey, 0);
      a.RequestAdmobInterstitial();
      EventReporting::DesignAdEvent(Action::Show, Type::Interstitial, "admob", "GA");
      if (a.ShowAfterAd()) IsFromAd = true;
      else a.ResetAppOpenAd(0.5f);
    }));
    interstitial->OnPaidEvent.Add(Handler<SecondNetworkAdValue>(
        "IntitializeAdmobAds_Tq.OnInterstitialPaid",
        [](IntitializeAdmobAds_Tq&, const SecondNetworkAdValue& v) { Revenue(AdFormat::Interstitial, v); }));
    interstitial->Load(BuildRequest());
  });
}

// ---- rewarded ----

bool IntitializeAdmobAds_Tq::HasRewardedAvaiable() {
  bool available = false;
  AdGuard::Run("IntitializeAdmobAds_Tq.HasRewardedAvaiable", [&] {
    if (!IsInitialized) return;
    available = rewardBasedVideo && rewardBasedVideo->IsLoaded();
    // As with interstitials, a miss starts a new request and still returns false.
    if (!available) CallRewardBasedVideo();
  });
  return available;
}

void IntitializeAdmobAds_Tq::ShowRewardedAd() {
  AdGuard::Run("IntitializeAdmobAds_Tq.ShowRewardedAd", [&] {
    if (rewardBasedVideo) rewardBasedVideo->Show();
  });
}

void IntitializeAdmobAds_Tq::LoadRewardBasedVideo() { CallRewardBasedVideo(); }

// The previous rewarded object is not destroyed: it may still be on screen.
void IntitializeAdmobAds_Tq::CallRewardBasedVideo() {
  AdGuard::Run("IntitializeAdmobAds_Tq.CallRewardBasedVideo", [&] {
    const std::string unit = GetRewardedID();
    RequestForFamily();
    rewardBasedVideo = SecondNetworkSdk::current().CreateRewarded(unit);
    rewardBasedVideo->OnAdFailedToLoad.Add(Handler<SecondNetworkError>(
        "IntitializeAdmobAds_Tq.OnRewardedFailedToLoad", [](IntitializeAdmobAds_Tq& a, const SecondNetworkError& e) {
          Log::Warning("second network rewarded video failed to load: " + e.GetMessage());
          // Sent for each failed id before the next is tried, so the requester can receive it more
          // than once in one rotation.
          SendToRequester(WatchRewardedVideoAd_Tq::kRewardedVideoFailed);
          if (const AssignAdIds_Tq* facade = Facade(); facade && NextIndex(kRewardedKey, facade->RewardedIDs)) {
            a.CallRewardBasedVideo();
          }
        }));
    rewardBasedVideo->OnAdOpening.Add(Handler<>("IntitializeAdmobAds_Tq.OnRewardedOpening",
                                                [](IntitializeAdmobAds_Tq& a) { a.ResetAppOpenAd(0.5f); }));
    rewardBasedVideo->OnUserEarnedReward.Add(Handler<SecondNetworkReward>(
        "IntitializeAdmobAds_Tq.OnUserEarnedReward", [](IntitializeAdmobAds_Tq& a, const SecondNetworkReward&) {
          EventReporting::DesignAdEvent(Action::RewardReceived, Type::RewardedVideo, "admob", "GA");
          // Unlike a failed load, this is the message that grants the reward. The target is looked
          // up now, so it must still be set when the reward arrives.
          SendToRequester(WatchRewardedVideoAd_Tq::kVideoWatches);
          if (rewardBasedVideo) rewardBasedVideo->Destroy();
          // The rotation restarts before the reload, so the next video is requested with the first
          // id again.
          PlayerPrefs::SetInt(kRewardedKey, 0);
          a.CallRewardBasedVideo();
          // Blocks the app-open ad for half a second, after which the coroutine allows it again.
          IsFromAd = false;
          a.ResetAppOpenAd(0.5f);
        }));
    rewardBasedVideo->OnAdClosed.Add(Handler<>("IntitializeAdmobAds_Tq.OnRewardedClosed", [](IntitializeAdmobAds_Tq& a) {
      // This handler does not know whether a reward was earned; it sends the failure message for
      // each close it hears.
      SendToRequester(WatchRewardedVideoAd_Tq::kRewardedVideoFailed);
      IsFromAd = false;
      a.ResetAppOpenAd(0.5f);
    }));
    rewardBasedVideo->OnPaidEvent.Add(Handler<SecondNetworkAdValue>(
        "IntitializeAdmobAds_Tq.OnRewardedPaid",
        [](IntitializeAdmobAds_Tq&, const SecondNetworkAdValue& v) { Revenue(AdFormat::Rewarded, v); }));
    rewardBasedVideo->Load(BuildRequest());
  });
}

}  // namespace fp
