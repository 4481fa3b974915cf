/*
 * Keeps one app open ad loaded, shows it on request and loads the next after it closes. LoadAd
 * fills ad, ShowAdIfAvailable attaches the event handlers and shows it, and Presented, Dismissed
 * or FailedToPresent then move the state on. presenting_ covers the time from Show to the first
 * event, isShowingAd the time on screen. PlayerPrefs carries the banner state and the ad unit
 * index between these steps.
 */
#include "ads/AppOpenAdManager.h"

#include <memory>

#include "ads/AdGuard.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/IntitializeAdmobAds_Tq.h"
#include "platform/engine/EngineResets.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fp {
namespace {

// A function-local static is built on first use, so it does not depend on the order in which other
// files' statics start.
std::unique_ptr<AppOpenAdManager>& Slot() {
  static std::unique_ptr<AppOpenAdManager> slot;
  return slot;
}

// Drops the manager with its ad and flags on an engine reset; the next instance() call makes a new
// one.
const bool kInstanceReset = EngineResets::Add([] { Slot().reset(); });

constexpr const char* kAppOpenKey = "AppopenID";

}  // namespace

AppOpenAdManager& AppOpenAdManager::instance() {
  if (!Slot()) Slot() = std::make_unique<AppOpenAdManager>();
  return *Slot();
}

std::string AppOpenAdManager::GetAppOpenID() { return IntitializeAdmobAds_Tq::UnitFor(AdFormat::AppOpen); }

void AppOpenAdManager::LoadAd() {
  AdGuard::Run("AppOpenAdManager.LoadAd", [&] {
    if (IntitializeAdmobAds_Tq* admob = IntitializeAdmobAds_Tq::_instance.get()) admob->RequestForFamily();
    SecondNetworkSdk::current().LoadAppOpen(
        GetAppOpenID(), ScreenOrientation::Portrait, SecondNetworkRequest{},
        [](std::shared_ptr<SecondNetworkAd> loaded, const SecondNetworkError* error) {
          AdGuard::Run("AppOpenAdManager.OnLoaded", [&] {
            // Looks the manager up again instead of capturing this, since a reset may have
            // replaced it while the load was running.
            AppOpenAdManager& self = instance();
            // A failed load is only logged: an ad already held stays and no retry is started here.
            if (error) {
              Log::Error("Failed to load the ad. (reason: " + error->GetMessage() + ")");
              return;
            }
            self.ad = std::move(loaded);
          });
        });
  });
}

void AppOpenAdManager::ShowAdIfAvailable() {
  AdGuard::Run("AppOpenAdManager.ShowAdIfAvailable", [&] {
    // Either flag blocks a second Show, which would also add the handlers to the same ad twice.
    if (!IsAdAvailable() || isShowingAd || presenting_) return;
    presenting_ = true;
    // Events go to whoever is the manager then (the same one for the whole run).
    ad->OnAdDidDismissFullScreenContent.Add([] { AdGuard::Run("AppOpenAdManager.OnDismissed", [] { instance().Dismissed(); }); });
    ad->OnAdFailedToPresentFullScreenContent.Add([](const SecondNetworkError& e) {
      AdGuard::Run("AppOpenAdManager.OnFailedToPresent", [&] { instance().FailedToPresent(e); });
    });
    ad->OnAdDidPresentFullScreenContent.Add([] { AdGuard::Run("AppOpenAdManager.OnPresented", [] { instance().Presented(); }); });
    ad->OnAdDidRecordImpression.Add([] { Log::Info("Recorded ad impression"); });
    ad->OnPaidEvent.Add([](const SecondNetworkAdValue& v) {
      AdGuard::Run("AppOpenAdManager.OnPaid", [&] { IntitializeAdmobAds_Tq::Revenue(AdFormat::AppOpen, v); });
    });
    ad->Show();
  });
}

void AppOpenAdManager::Presented() {
  Log::Info("Displayed app open ad");
  presenting_ = false;
  isShowingAd = true;
  // Read before HideBanner and written back after it, so Dismissed sees the banner state from
  // before the ad, whatever hiding does to the key.
  const int bannerStatus = PlayerPrefs::GetInt("BannerStatus", 0);
  if (AssignAdIds_Tq* facade = AssignAdIds_Tq::instance.get()) facade->HideBanner();
  PlayerPrefs::SetInt("BannerStatus", bannerStatus);
  PlayerPrefs::SetInt("BigBannerStatus", PlayerPrefs::GetInt("BigBannerStatus", 0));
}

void AppOpenAdManager::Dismissed() {
  Log::Info("Closed app open ad");
  ad.reset();
  presenting_ = false;
  isShowingAd = false;
  const int bannerStatus = PlayerPrefs::GetInt("BannerStatus", 0);
  Log::Info(" temp value is :  " + std::to_string(bannerStatus));
  // Only a stored 0 brings the banner back.
  if (bannerStatus == 0) {
    if (AssignAdIds_Tq* facade = AssignAdIds_Tq::instance.get()) facade->ShowBanner();
  }
  // Returns to the first unit, undoing any steps FailedToPresent made, before the next load.
  PlayerPrefs::SetInt(kAppOpenKey, 0);
  LoadAd();
}

void AppOpenAdManager::FailedToPresent(const SecondNetworkError& error) {
  Log::Error("Failed to present the ad (reason: " + error.GetMessage() + ")");
  ad.reset();
  presenting_ = false;
  const AssignAdIds_Tq* facade = AssignAdIds_Tq::instance.get();
  // Moves on to the next unit ID after a failure. With 3 IDs and index 0, failures load 1 and then
  // 2; the next would be 3, out of range, so loading stops and the index stays 2. Without a facade
  // nothing is loaded.
  const int next = PlayerPrefs::GetInt(kAppOpenKey, 0) + 1;
  if (facade && next >= 0 && next < static_cast<int>(facade->AppOpenIDs.size())) {
    PlayerPrefs::SetInt(kAppOpenKey, next);
    LoadAd();
  }
}

}  // namespace fp
