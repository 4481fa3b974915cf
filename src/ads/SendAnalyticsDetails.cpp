/*
 * Hooks a click listener onto the button beside it at start and forwards clicks to the facade;
 * without a button or a facade nothing is reported.
 */
#include "ads/SendAnalyticsDetails.h"

#include "ads/AdGuard.h"
#include "ads/AssignAdIds_Tq.h"
#include "platform/engine/GameObject.h"

namespace fp {

void SendAnalyticsDetails::Start() {
  AdGuard::Run("SendAnalyticsDetails.Start", [&] {
    CurrentButton = gameObject().GetComponent<Button>();
    if (Button* button = CurrentButton.get()) {
      // The listener holds a Ref rather than this, so a click after the component is gone does
      // nothing.
      Ref<SendAnalyticsDetails> self(*this);
      button->onClick.AddListener([self] {
        if (SendAnalyticsDetails* s = self.get()) s->OnClick();
      });
    }
  });
}

void SendAnalyticsDetails::OnClick() {
  AdGuard::Run("SendAnalyticsDetails.OnClick", [&] {
    if (eventType != EventType::RewardedAd) return;
    if (AssignAdIds_Tq* facade = AssignAdIds_Tq::instance.get()) {
      facade->SendAnalytics(kRewardedAdEvent, SceneName, ReasonForCallingAd);
    }
  });
}

}  // namespace fp
