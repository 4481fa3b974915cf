#pragma once
// MediationSdk: the simulated ad-mediation SDK of one engine (see AdSimulator for how it
// behaves). Interstitials and rewarded videos are loaded, checked and shown by unit
// identifier; banners are made by unit identifier at a position. Every event reaches its
// subscribers on the main thread from the SDK's frame step, never inside a call.
//
//   auto& sdk = MediationSdk::current();
//   sdk.OnSdkInitialized.Add([] { ... });
//   sdk.SetSdkKey(key);  sdk.SetHasUserConsent(true);  sdk.InitializeSdk();
//   sdk.Interstitial.OnAdLoaded.Add([](const std::string& unit, const MediationAdInfo& info) {...});
//   sdk.LoadInterstitial(unit);  if (sdk.IsInterstitialReady(unit)) sdk.ShowInterstitial(unit);
//
// Before InitializeSdk has reported back, nothing is ready and loads are dropped.
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/EngineSystem.h"
#include "platform/sdk/AdSimulator.h"
#include "platform/sdk/SdkEvent.h"

namespace fp {

enum class MediationErrorCode {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  AdDisplayFailed = -4205,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  NoNetwork = -1009,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
};
// The code's name ("NoFill"); a code of no name reads "Unspecified".
const char* MediationErrorCodeName(MediationErrorCode code);

struct MediationAdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;     // "INTER", "REWARDED", "BANNER"
  std::string NetworkName;  // the network that served it
  double Revenue = 0;       // US dollars, -1 when unknown
  std::string ToString() const;
};

struct MediationErrorInfo {
  MediationErrorCode Code = MediationErrorCode::Unspecified;
  std::string Message;
  std::string ToString() const;
};

struct MediationReward {
  std::string Label = "coins";
  int Amount = 1;
};

// The events of one ad format (a format fires only the ones that apply to it).
struct MediationFormatEvents {
  SdkEvent<std::string, MediationAdInfo> OnAdLoaded;
  SdkEvent<std::string, MediationErrorInfo> OnAdLoadFailed;
  SdkEvent<std::string, MediationErrorInfo, MediationAdInfo> OnAdDisplayFailed;
  SdkEvent<std::string, MediationAdInfo> OnAdDisplayed;
  SdkEvent<std::string, MediationAdInfo> OnAdClicked;
  SdkEvent<std::string, MediationAdInfo> OnAdHidden;
  SdkEvent<std::string, MediationReward, MediationAdInfo> OnAdReceivedReward;
  SdkEvent<std::string, MediationAdInfo> OnAdRevenuePaid;
};

class MediationSdk : public EngineSystem {
 public:
  enum class BannerPosition { TopCenter, BottomCenter };
  static constexpr const char* kNetworkName = "Simulated Mediation";

  explicit MediationSdk(Engine& engine);
  static MediationSdk& current();
  int Order() const override { return -200; }  // before the UI sees the pointer
  void AfterInput(Engine& engine) override;

  SdkEvent<> OnSdkInitialized;
  MediationFormatEvents Interstitial, Rewarded, Banner;

  void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
  void SetHasUserConsent(bool consent) { consent_ = consent; }
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }
  const std::string& sdkKey() const { return sdkKey_; }
  bool hasUserConsent() const { return consent_; }

  void LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }
  bool IsInterstitialReady(const std::string& unit) const { return IsReady(AdFormat::Interstitial, unit); }
  void ShowInterstitial(const std::string& unit) { Show(AdFormat::Interstitial, unit); }
  void LoadRewardedAd(const std::string& unit) { Load(AdFormat::Rewarded, unit); }
  bool IsRewardedAdReady(const std::string& unit) const { return IsReady(AdFormat::Rewarded, unit); }
  void ShowRewardedAd(const std::string& unit) { Show(AdFormat::Rewarded, unit); }

  void CreateBanner(const std::string& unit, BannerPosition position);
  void SetBannerBackgroundColor(const std::string& unit, uint32_t rgb);
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);
  void DestroyBanner(const std::string& unit);
  bool BannerExists(const std::string& unit) const { return banners_.contains(unit); }
  bool BannerShowing(const std::string& unit) const;

  AdSimulator& simulator() { return sim_; }
  // Loads asked for so far, by format and unit identifier (for tests and the log).
  int LoadCount(AdFormat format, std::string_view unit = {}) const;

 private:
  enum class UnitState { Idle, Loading, Ready };
  void Load(AdFormat format, const std::string& unit);
  bool IsReady(AdFormat format, const std::string& unit) const;
  void Show(AdFormat format, const std::string& unit);
  MediationFormatEvents& EventsOf(AdFormat format);
  MediationAdInfo InfoFor(AdFormat format, const std::string& unit) const;
  static std::string Key(AdFormat format, const std::string& unit);

  AdSimulator sim_;
  std::string sdkKey_;
  bool consent_ = false;
  bool initializing_ = false, initialized_ = false;
  std::map<std::string, UnitState> units_;
  std::map<std::string, int> loads_;
  std::map<std::string, int> banners_;  // unit -> banner id
  int nextBannerId_ = 1;
};

}  // namespace fp
