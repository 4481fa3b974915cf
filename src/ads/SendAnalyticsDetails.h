#pragma once
// SendAnalyticsDetails: on a reward button, reports each click to the engine analytics
// through the facade: "RewardedAd" {SceneName: ReasonForCallingAd}. The button is the one on
// the same object, found when the component starts.
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace fp {

class SendAnalyticsDetails : public MonoBehaviour {
 public:
  enum class EventType { RewardedAd = 0 };
  static constexpr const char* kRewardedAdEvent = "RewardedAd";

  EventType eventType = EventType::RewardedAd;
  std::string SceneName;
  std::string ReasonForCallingAd;
  Ref<Button> CurrentButton;

  void Start() override;
  void OnClick();

  std::span<const RefField> RefFields() const override {
    return RefFieldList<&SendAnalyticsDetails::CurrentButton>();
  }
  std::string TypeName() const override { return "SendAnalyticsDetails"; }
};

}  // namespace fp
