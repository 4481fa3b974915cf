#pragma once
// WatchRewardedVideoAd_Tq: the rewarded-video dispatcher. A requester sets callBackObject to
// itself and calls instance->CallRewardedAd(); the result arrives on that object as the
// message "VideoWatches" or "RewardedVideoFailed". A requester that is gone by then gets
// nothing. With no ad network started every request fails at once.
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class WatchRewardedVideoAd_Tq : public MonoBehaviour {
 public:
  static constexpr const char* kVideoWatches = "VideoWatches";
  static constexpr const char* kRewardedVideoFailed = "RewardedVideoFailed";

  // The most recent requester; every request sets it and nothing clears it.
  static inline Ref<GameObject> callBackObject;
  // Set when the component starts.
  static inline Ref<WatchRewardedVideoAd_Tq> instance;

  void Start() override;
  void CallRewardedAd();
  std::string TypeName() const override { return "WatchRewardedVideoAd_Tq"; }
};

}  // namespace fp
