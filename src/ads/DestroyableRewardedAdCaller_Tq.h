#pragma once
// DestroyableRewardedAdCaller_Tq: a video lock laid over a locked item's button (a child of it).
// Its object name is its preference key. While locked, the item's collider or button is off.
//   TempUnlock        one video opens it until the scene loads again
//   PremanentUnlock   one video opens it for good (key = 1)
//   VideoCountUnlock  unLockOnVideoCount videos open it for good (key = videos watched,
//                     shown as "watched/needed" in textToShowCount)
// Its button calls CallRewardedVideo(); the result arrives as "VideoWatches" or
// "RewardedVideoFailed" (toast "Rewarded Video Ad Failed"). The second network also sends
// "RewardedVideoFailed" when a watched video closes; that one is no failure and shows nothing.
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace fp {

class DestroyableRewardedAdCaller_Tq : public MonoBehaviour {
 public:
  enum class RewardedVideoType { TempUnlock = 0, PremanentUnlock = 1, VideoCountUnlock = 2 };

  bool showPopup = false;
  Ref<GameObject> confirmationPopup;
  RewardedVideoType rewardedVideoType = RewardedVideoType::TempUnlock;
  int unLockOnVideoCount = 1;
  Ref<Text> textToShowCount;

  void OnEnable() override;
  void CallRewardedVideo();
  void VideoWatches();
  void RewardedVideoFailed();

  std::span<const MessageEntry> Messages() const override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&DestroyableRewardedAdCaller_Tq::confirmationPopup,
                        &DestroyableRewardedAdCaller_Tq::textToShowCount>();
  }
  std::string TypeName() const override { return "DestroyableRewardedAdCaller_Tq"; }

 private:
  bool rewarded_ = false;  // the video of the current request granted its reward
  void ShowCount(int v);
  void Open();
};

}  // namespace fp
