#pragma once
// AssignAdIds_Tq: the facade of the ad framework, a singleton (instance) on an object made in
// the first scene and kept alive across scene loads. It holds the framework's configuration
// (unit identifiers, links, switches) and offers the banner operations, the interstitial call
// and the analytics reports. Every operation runs inside AdGuard; none reports a failure to
// its caller. With no ad network started, banner and interstitial calls show nothing.
//
// Its start (first scene): the screen never dims, the object outlives scene loads, the SDK key
// _lovinid comes from preference "LovinID", devices of 2101 MB or more are never low-end, and
// unless the device is low-end the retention event is sent and the remote ad settings are
// applied 3 s later (UpdateAdIds: only when remote "updateCounter" is above the stored one).
//
//   ReportEventAM("Level 3", "Start")   event-report sink: "Mixora Data1" {"Level 3": "Start"}
//   SendAnalytics(name, param, value)   engine analytics sink: name {param: value}
#include <chrono>
#include <string>
#include <vector>

#include "ads/AdsCaller_Tq.h"
#include "ads/Adspref.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class AssignAdIds_Tq : public MonoBehaviour {
 public:
  // The second ad network's banner position.
  enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
  enum class BannerType { Simple_Banner = 1, Smart_Banner = 2, Adaptive_Banner = 3 };
  enum class ShowBannerEnum { hideBanner = 0, showBanner = 1 };

  static constexpr const char* kLevelEvent = "Mixora Data1";
  static constexpr const char* kRetentionEvent = "Self Retention";
  static constexpr const char* kRetentionParam = "AssignAdIds";
  static constexpr const char* kStartDateKey = "StartDate";
  static constexpr const char* kLovinIdKey = "LovinID";
  static constexpr const char* kUpdateCounterKey = "updateCounter";
  // Devices with at least this much memory are never treated as low-end.
  static constexpr int kLowEndLimitMB = 2101;
  static constexpr float kRemoteUpdateDelaySeconds = 3;

  bool TestingInEditor = false;
  bool IsForFamily = false;
  bool AdmobTestIds = false;
  bool SetLowEndDevices = false;
  static inline Ref<AssignAdIds_Tq> instance;
  Ref<AdsCaller_Tq> adCaller;
  std::string admobAppID, admobBanner, admobInterstial, admobRewarded, admobAppOpen, admobBigBanner;
  std::vector<std::string> AppOpenIDs, BannerIds, InterIDs, RewardedIDs, BigBannerIDs;
  AdPosition adsPosition = AdPosition::Bottom;
  BannerType bannerType = BannerType::Adaptive_Banner;
  ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
  bool wantToSkipFirstAd = false;
  std::string LovinID;
  std::string BannerAdUnitId, LovinInter, LovinRewarded;
  static inline std::string _lovinid;
  std::string moreGames;
  std::string ratesusIOS, ratesusAndroid;
  std::string privacypolicy;
  std::string rates_us;
  std::string gifAdsDropboxLink;
  std::string textToShare;
  std::chrono::system_clock::time_point oldDate, currentDate;

  void Awake() override;
  void Start() override;

  void ShowBanner();
  void HideBanner();
  void DestoryBanner();
  void ShowMyBanner();
  void RequestBanner();
  void CallInterstitialAd(Adspref adspref, bool oneToOne);
  void ReportEventAM(const std::string& LevelNum, const std::string& status);
  void SendAnalytics(const std::string& eventName, const std::string& callingFrom, const std::string& anyValue);
  void SendRetentionAnalytics();
  void CallForUpdateAdIds();
  void UpdateAdIds();

  // Whether the second network's banner is on screen (never while no ad network is started).
  bool bannerShown() const;

  std::span<const RefField> RefFields() const override {
    return RefFieldList<&AssignAdIds_Tq::adCaller>();
  }
  std::string TypeName() const override { return "AssignAdIds_Tq"; }

 private:
  Routine UpdateAdIdsLater();
};

}  // namespace fp
