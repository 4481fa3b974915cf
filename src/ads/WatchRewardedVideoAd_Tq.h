#pragma once
// WatchRewardedVideoAd_Tq: the rewarded-video dispatcher. A requester sets callBackObject to
// itself and calls instance->CallRewardedAd(); the result arrives on that object as the
// message "VideoWatches" or "RewardedVideoFailed". A requester that is gone by then gets
// nothing.
//
// Routing: without a network the request fails at once ("Sorry,No Internet Connection").
// Otherwise the connectivity probe runs; a failed probe, a ping above 119 ms or family mode
// without remote "showAds" ask the second network only; else the mediation SDK is asked
// first and the second network is its fallback. Neither with a video: the request fails with
// "Sorry,No Video Available".
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class WatchRewardedVideoAd_Tq : public MonoBehaviour {
 public:
  static constexpr const char* kVideoWatches = "VideoWatches";
  static constexpr const char* kRewardedVideoFailed = "RewardedVideoFailed";
  static constexpr int kSlowPingMs = 119;

  // The most recent requester; every request sets it and nothing clears it.
  static inline Ref<GameObject> callBackObject;
  // Set when the component starts.
  static inline Ref<WatchRewardedVideoAd_Tq> instance;

  void Start() override;
  void CallRewardedAd();
  // The probe's answer.
  void InternetResponce(bool resp, int pingTime);
  void CallAdWithPing(int pingTime);
  // Mediation first, the second network as fallback.
  void CallRewardedAdPerLovin();
  // The second network only.
  void AdmobAd();
  std::string TypeName() const override { return "WatchRewardedVideoAd_Tq"; }
};

}  // namespace fp
