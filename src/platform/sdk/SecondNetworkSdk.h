#pragma once
// SecondNetworkSdk: the simulated second ad network SDK of one engine, with app-open ads (see
// AdSimulator for how it behaves). Ads are objects the caller makes per unit identifier and
// loads with a request; their events reach the object's subscribers on the main thread from
// the SDK's frame step, never inside a call. An object whose last owner let it go hears nothing.
//
//   auto& sdk = SecondNetworkSdk::current();
//   sdk.Initialize([] { ... });
//   sdk.SetRequestConfiguration({.tagForUnderAgeOfConsent = true});
//   auto ad = sdk.CreateInterstitial(unit);
//   ad->OnAdLoaded.Add([] {...});
//   ad->Load(SecondNetworkRequest{}.AddExtra("npa", "1"));
//   if (ad->IsLoaded()) ad->Show();
//
// Test unit identifiers (kTest*) always fill and are marked as test ads on screen.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/sdk/AdSimulator.h"
#include "platform/sdk/SdkEvent.h"

namespace fp {

struct SecondNetworkRequest {
  std::map<std::string, std::string> extras;
  SecondNetworkRequest& AddExtra(std::string key, std::string value) {
    extras[std::move(key)] = std::move(value);
    return *this;
  }
};

struct SecondNetworkRequestConfiguration {
  bool tagForUnderAgeOfConsent = false;
};

struct SecondNetworkError {
  int code = 3;  // 3: no fill
  std::string message;
  const std::string& GetMessage() const { return message; }
};

struct SecondNetworkAdValue {
  int64_t valueMicros = 0;
  std::string currencyCode = "USD";
};

struct SecondNetworkReward {
  std::string type = "coins";
  double amount = 1;
};

enum class SecondNetworkBannerSize { Standard, Smart, AnchoredAdaptive };
// The banner positions, numbered as the game's scene data numbers them.
enum class SecondNetworkAdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
enum class ScreenOrientation { Portrait, Landscape };

class SecondNetworkSdk;

// One ad object: a banner view, an interstitial, a rewarded ad or a loaded app-open ad.
// Only the events of its format fire.
class SecondNetworkAd : public std::enable_shared_from_this<SecondNetworkAd> {
 public:
  SecondNetworkAd(AdFormat format, std::string unit, uint64_t sdkSerial, int id);

  AdFormat format() const { return format_; }
  const std::string& unit() const { return unit_; }

  void Load(const SecondNetworkRequest& request);
  bool IsLoaded() const { return loaded_; }
  void Show();
  void Hide();  // banners
  void Destroy();
  bool destroyed() const { return destroyed_; }
  bool visible() const;  // banners

  // Banners, interstitials and rewarded ads.
  SdkEvent<> OnAdLoaded;
  SdkEvent<SecondNetworkError> OnAdFailedToLoad;
  SdkEvent<> OnAdOpening;
  SdkEvent<> OnAdClosed;
  SdkEvent<SecondNetworkAdValue> OnPaidEvent;
  SdkEvent<SecondNetworkReward> OnUserEarnedReward;
  // App-open ads.
  SdkEvent<> OnAdDidDismissFullScreenContent;
  SdkEvent<SecondNetworkError> OnAdFailedToPresentFullScreenContent;
  SdkEvent<> OnAdDidPresentFullScreenContent;
  SdkEvent<> OnAdDidRecordImpression;

 private:
  friend class SecondNetworkSdk;
  SecondNetworkSdk* Sdk() const;  // the SDK that made it, while that engine is current

  AdFormat format_;
  std::string unit_;
  uint64_t sdkSerial_;
  int id_;
  bool loading_ = false, loaded_ = false, destroyed_ = false;
  bool hidden_ = false;  // banners: hidden by the owner, also before the load came in
};

class SecondNetworkSdk : public EngineSystem {
 public:
  static constexpr const char* kNetworkName = "Simulated Ad Network";
  // Our simulated SDK's public test unit identifiers, one per format.
  static constexpr const char* kTestBannerId = "test/sim-banner";
  static constexpr const char* kTestInterstitialId = "test/sim-interstitial";
  static constexpr const char* kTestRewardedId = "test/sim-rewarded";
  static constexpr const char* kTestAppOpenId = "test/sim-appopen";
  static bool IsTestUnit(const std::string& unit);

  explicit SecondNetworkSdk(Engine& engine);
  static SecondNetworkSdk& current();
  int Order() const override { return -200; }  // before the UI sees the pointer
  void AfterInput(Engine& engine) override;

  void Initialize(std::function<void()> done);
  bool IsInitialized() const { return initialized_; }
  void SetRequestConfiguration(SecondNetworkRequestConfiguration config) { requestConfig_ = config; }
  const SecondNetworkRequestConfiguration& requestConfiguration() const { return requestConfig_; }

  std::shared_ptr<SecondNetworkAd> CreateBanner(const std::string& unit, SecondNetworkBannerSize size,
                                                SecondNetworkAdPosition position);
  std::shared_ptr<SecondNetworkAd> CreateInterstitial(const std::string& unit);
  std::shared_ptr<SecondNetworkAd> CreateRewarded(const std::string& unit);
  using AppOpenLoaded = std::function<void(std::shared_ptr<SecondNetworkAd>, const SecondNetworkError*)>;
  void LoadAppOpen(const std::string& unit, ScreenOrientation orientation, const SecondNetworkRequest& request,
                   AppOpenLoaded done);

  // The latest load requests (at least kKeptRequests, at most twice as many; a long game would
  // otherwise keep each one), oldest first, as they reached the SDK.
  static constexpr std::size_t kKeptRequests = 256;
  struct RequestRecord {
    AdFormat format;
    std::string unit;
    std::map<std::string, std::string> extras;
    bool tagForUnderAgeOfConsent;
  };
  const std::vector<RequestRecord>& requests() const { return requests_; }

  AdSimulator& simulator() { return sim_; }
  uint64_t serial() const { return serial_; }

 private:
  friend class SecondNetworkAd;
  void Load(SecondNetworkAd& ad, const SecondNetworkRequest& request);
  void Show(SecondNetworkAd& ad);
  AdRect BannerArea(SecondNetworkBannerSize size, SecondNetworkAdPosition position) const;
  std::shared_ptr<SecondNetworkAd> Make(AdFormat format, const std::string& unit);
  void Record(RequestRecord r);
  SecondNetworkAdValue PaidValue(AdFormat format) const;

  AdSimulator sim_;
  uint64_t serial_;
  bool initializing_ = false, initialized_ = false;
  SecondNetworkRequestConfiguration requestConfig_;
  std::vector<RequestRecord> requests_;
  std::map<int, std::pair<SecondNetworkBannerSize, SecondNetworkAdPosition>> bannerLayout_;
  int nextId_ = 1;
};

}  // namespace fp
