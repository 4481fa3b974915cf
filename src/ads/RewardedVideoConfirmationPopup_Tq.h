#pragma once
// RewardedVideoConfirmationPopup_Tq: the optional "watch a video?" popup of a reward button.
// It hides itself when it starts (logging "Going to Deactive Object"); the button's request
// shows it, and its watch button calls ShowRewardedAd().
#include "ads/WatchRewardedVideoAd_Tq.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class RewardedVideoConfirmationPopup_Tq : public MonoBehaviour {
 public:
  // The dispatcher; found in the scene on first use when empty.
  Ref<WatchRewardedVideoAd_Tq> watchVideoScript;

  void Start() override;
  void ShowRewardedAd();

  std::span<const RefField> RefFields() const override {
    return RefFieldList<&RewardedVideoConfirmationPopup_Tq::watchVideoScript>();
  }
  std::string TypeName() const override { return "RewardedVideoConfirmationPopup_Tq"; }
};

}  // namespace fp
