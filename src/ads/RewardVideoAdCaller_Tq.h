#pragma once
// RewardVideoAdCaller_Tq: the rewarded-video request on a reward button. The button's press
// calls CallRewardedVideo(); the message "VideoWatches" runs OnWatchVideoSuccess (the reward)
// and "RewardedVideoFailed" runs OnWatchVideoFailed, each list in order. Without a network the
// press toasts "No, Network Available" and runs the failure list at once. With showPopup the
// press opens confirmationPopup, whose watch button asks for the video.
#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class RewardVideoAdCaller_Tq : public MonoBehaviour {
 public:
  bool showPopup = false;
  Ref<GameObject> confirmationPopup;
  int RewardInteger = 0;  // 0 only triggers a hint in the log
  std::vector<std::function<void()>> OnWatchVideoSuccess;
  std::vector<std::function<void()>> OnWatchVideoFailed;

  void CallRewardedVideo();
  void CallRewardedVideoLovin() { CallRewardedVideo(); }
  void VideoWatches();
  void RewardedVideoFailed();

  std::span<const MessageEntry> Messages() const override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&RewardVideoAdCaller_Tq::confirmationPopup>();
  }
  std::string TypeName() const override { return "RewardVideoAdCaller_Tq"; }
};

}  // namespace fp
