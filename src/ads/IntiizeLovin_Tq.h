#pragma once
// IntiizeLovin_Tq: the adapter of the ad-mediation SDK, the first choice for interstitials and
// rewarded videos. CallAds starts the SDK with the facade's key and the player's consent; once
// it is up, one interstitial and one rewarded video are kept loaded. A failed load retries
// after 2^n seconds of game time (n = failures in a row, no upper bound); a load resets n.
// Rewards go to WatchRewardedVideoAd_Tq::callBackObject as "VideoWatches"; an early close or a
// display failure sends nothing. Its full-screen ads keep the second network's app-open ad
// away (IntitializeAdmobAds_Tq::IsFromAd) until they are over. The banner here is only the
// second network's last fallback.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefFields.h"

namespace fp {

class IntiizeLovin_Tq : public MonoBehaviour {
 public:
  static inline Ref<IntiizeLovin_Tq> instance;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  Ref<GameObject> InterstitialCallBackObj;  // only logged when the interstitial closes
  bool isBannerShowing = false;

  void Awake() override;

  void CallAds();
  bool HasInterstitalAd();
  void ShowInterstitialAd(GameObject* obj = nullptr);
  void LoadInterstitialAd();
  bool HasRewardedAd();
  void ShowRewardedAd(GameObject* currentObject = nullptr);
  void LoadRewardedAd();
  void InitializeBannerAds();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void ToggleBannerVisibility();

  std::span<const MessageEntry> Messages() const override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&IntiizeLovin_Tq::InterstitialCallBackObj>();
  }
  std::string TypeName() const override { return "IntiizeLovin_Tq"; }

 private:
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  bool subscribed_ = false;
  bool bannerSubscribed_ = false;
};

}  // namespace fp
