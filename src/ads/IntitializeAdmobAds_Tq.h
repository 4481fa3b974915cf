#pragma once
// IntitializeAdmobAds_Tq: the adapter of the second ad network: the banner, the fallback for
// interstitials and rewarded videos, the only network on low-memory devices, and the app-open
// ad shown when the player returns to the app (AppOpenAdManager).
//
// Unit identifiers: per format an ordered array of the facade, walked on load failures through
// a rotation index kept in the preferences ("BannerID", "InterstitialID", "RewardedAdID",
// "AppopenID"), the format's default past the array's end, or the SDK's test identifiers when
// the facade's AdmobTestIds is set. Every initialisation and every successful show starts
// the rotation over.
//
// The app-open gate IsFromAd: true lets the next return to the foreground show an app-open ad.
// The game's own full-screen ads clear it; ResetAppOpen(0.5) sets it again after 0.5 s of real
// time, so an app-open ad never follows one of them straight away.
#include <memory>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/SecondNetworkSdk.h"

namespace fp {

class IntitializeAdmobAds_Tq : public MonoBehaviour {
 public:
  static inline std::shared_ptr<SecondNetworkAd> bannerView;
  static inline std::shared_ptr<SecondNetworkAd> interstitial;
  static inline std::shared_ptr<SecondNetworkAd> rewardBasedVideo;
  bool IsInitialized = false;
  bool BannerStatus = true;
  static inline Ref<IntitializeAdmobAds_Tq> _instance;
  static inline bool IsFromAd = false;

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

  void CallAds();
  bool HasAdmobInterstialAvaible();
  void ShowAdmobInterstialAd();
  bool HasRewardedAvaiable();
  void ShowRewardedAd();
  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void DestoryBanner();
  // The banner routine: requests a banner every second of real time until one exists.
  Routine CallBanner();
  void RequestAdmobInterstitial();
  void CallRewardBasedVideo();
  void LoadRewardBasedVideo();
  std::string GetBannerID();
  std::string GetInterstialID();
  std::string GetRewardedID();
  void RequestForFamily();
  bool ShowAfterAd();
  // After `delay` seconds of real time, IsFromAd = true; the first hands back the routine,
  // the second starts it.
  Routine ResetAppOpen(float delay);
  void ResetAppOpenAd(float delay);

  // The request every banner, interstitial and rewarded load carries ("npa" from the consent).
  static SecondNetworkRequest BuildRequest();

  std::string TypeName() const override { return "IntitializeAdmobAds_Tq"; }

 private:
  void InitStep();
  static std::string UnitFor(AdFormat format);
  static void Revenue(AdFormat format, const SecondNetworkAdValue& value);
  friend class AppOpenAdManager;
};

}  // namespace fp
