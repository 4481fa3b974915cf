/*
 * Hides the popup at start and passes its watch button on to the rewarded-video dispatcher,
 * without setting the requester, which must already be in callBackObject when the button is
 * pressed.
 */
#include "ads/RewardedVideoConfirmationPopup_Tq.h"

#include "ads/AdGuard.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace fp {

void RewardedVideoConfirmationPopup_Tq::Start() {
  AdGuard::Run("RewardedVideoConfirmationPopup_Tq.Start", [&] {
    Log::Info("Going to Deactive Object");
    gameObject().SetActive(false);
  });
}

void RewardedVideoConfirmationPopup_Tq::ShowRewardedAd() {
  AdGuard::Run("RewardedVideoConfirmationPopup_Tq.ShowRewardedAd", [&] {
    if (!watchVideoScript) watchVideoScript = FindObjectOfType<WatchRewardedVideoAd_Tq>();
    if (WatchRewardedVideoAd_Tq* dispatcher = watchVideoScript.get()) dispatcher->CallRewardedAd();
  });
}

}  // namespace fp
