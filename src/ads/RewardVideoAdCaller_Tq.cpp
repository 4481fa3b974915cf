/*
 * Turns a button press into a rewarded-video request and the result messages into lists of
 * actions. The press records this object as the requester, then goes to the dispatcher directly or
 * through the popup; the outcome comes back by name through the Messages table.
 */
#include "ads/RewardVideoAdCaller_Tq.h"

#include "ads/AdGuard.h"
#include "ads/AdRouting.h"
#include "ads/WatchRewardedVideoAd_Tq.h"
#include "platform/engine/Log.h"

namespace fp {

std::span<const MessageEntry> RewardVideoAdCaller_Tq::Messages() const {
  // Static, because the returned span only points at the table, which must outlive this call.
  static constexpr MessageEntry table[] = {
      Message<&RewardVideoAdCaller_Tq::VideoWatches>(WatchRewardedVideoAd_Tq::kVideoWatches),
      Message<&RewardVideoAdCaller_Tq::RewardedVideoFailed>(WatchRewardedVideoAd_Tq::kRewardedVideoFailed),
  };
  return table;
}

void RewardVideoAdCaller_Tq::CallRewardedVideo() {
  AdGuard::Run("RewardVideoAdCaller_Tq.CallRewardedVideo", [&] {
    if (!AdRouting::Reachable()) {
      AdRouting::Toast(AdRouting::kNoNetworkToast);
      // Called directly, since this object is not yet the registered requester.
      RewardedVideoFailed();
      return;
    }
    // Set before the popup opens: its watch button calls the dispatcher without naming a
    // requester, so the result would otherwise go to the previous one.
    WatchRewardedVideoAd_Tq::callBackObject = &gameObject();
    if (showPopup) {
      if (GameObject* popup = confirmationPopup.get()) {
        popup->SetActive(true);
        return;
      }
      Log::Warning("ads: " + gameObject().name + " wants a confirmation popup but has none; asking at once");
    }
    if (WatchRewardedVideoAd_Tq* dispatcher = WatchRewardedVideoAd_Tq::instance.get()) {
      dispatcher->CallRewardedAd();
    } else {
      Log::Info("ads: no rewarded-video dispatcher; the request fails");
      SendMessage(gameObject(), WatchRewardedVideoAd_Tq::kRewardedVideoFailed, false);
    }
  });
}

void RewardVideoAdCaller_Tq::VideoWatches() {
  AdGuard::Run("RewardVideoAdCaller_Tq.VideoWatches", [&] {
    for (const auto& action : OnWatchVideoSuccess) {
      if (action) action();
    }
    if (RewardInteger == 0) Log::Info("Set rewarded here for index 0");
    if (showPopup) {
      if (GameObject* popup = confirmationPopup.get()) popup->SetActive(false);
    }
  });
}

void RewardVideoAdCaller_Tq::RewardedVideoFailed() {
  AdGuard::Run("RewardVideoAdCaller_Tq.RewardedVideoFailed", [&] {
    for (const auto& action : OnWatchVideoFailed) {
      if (action) action();
    }
  });
}

}  // namespace fp
