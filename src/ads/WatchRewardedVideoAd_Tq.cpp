#include "ads/WatchRewardedVideoAd_Tq.h"

#include "ads/AdGuard.h"
#include "platform/engine/Log.h"

namespace fp {

void WatchRewardedVideoAd_Tq::Start() { instance = this; }

void WatchRewardedVideoAd_Tq::CallRewardedAd() {
  AdGuard::Run("WatchRewardedVideoAd_Tq.CallRewardedAd", [&] {
    // Hook for the rewarded-video flow: no ad network is started, so no video will come.
    Log::Info("ads: rewarded video requested, none available");
    if (GameObject* target = callBackObject.get()) SendMessage(*target, kRewardedVideoFailed, false);
  });
}

}  // namespace fp
