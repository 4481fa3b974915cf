/*
 * Keeps an item locked until enough rewarded videos have been watched, with the progress in a
 * preference named after the object. A request goes to the shared dispatcher, directly or after a
 * confirmation popup, and the result returns as a message. VideoWatches is the one path that opens
 * the lock, and OnEnable uses it too for an item already earned.
 */
#include "ads/DestroyableRewardedAdCaller_Tq.h"

#include "ads/AdGuard.h"
#include "ads/AdLockTarget.h"
#include "ads/AdRouting.h"
#include "ads/WatchRewardedVideoAd_Tq.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fp {

std::span<const MessageEntry> DestroyableRewardedAdCaller_Tq::Messages() const {
  static constexpr MessageEntry table[] = {
      Message<&DestroyableRewardedAdCaller_Tq::VideoWatches>(WatchRewardedVideoAd_Tq::kVideoWatches),
      Message<&DestroyableRewardedAdCaller_Tq::RewardedVideoFailed>(WatchRewardedVideoAd_Tq::kRewardedVideoFailed),
  };
  return table;
}

void DestroyableRewardedAdCaller_Tq::OnEnable() {
  AdGuard::Run("DestroyableRewardedAdCaller_Tq.OnEnable", [&] {
    const int v = PlayerPrefs::GetInt(gameObject().name, 0);
    if (v == 0) {
      AdLockTarget::Lock(gameObject());
      ShowCount(v);
    } else if (rewardedVideoType != RewardedVideoType::VideoCountUnlock) {
      // Any non-zero key means the item is already earned, so the reward path runs without a
      // video.
      VideoWatches();
    } else {
      ShowCount(v);
      // The reward path adds one to the count, so a stored 3 of 3 becomes 4; the test therefore
      // has to be >= and not ==.
      if (v >= unLockOnVideoCount) {
        VideoWatches();
      } else {
        AdLockTarget::Lock(gameObject());
      }
    }
  });
}

void DestroyableRewardedAdCaller_Tq::CallRewardedVideo() {
  AdGuard::Run("DestroyableRewardedAdCaller_Tq.CallRewardedVideo", [&] {
    if (!AdRouting::Reachable()) {
      AdRouting::Toast(AdRouting::kNoNetworkToast);
      return;
    }
    WatchRewardedVideoAd_Tq::callBackObject = &gameObject();
    // Cleared for each request, so that a reward from an earlier video cannot silence this one's
    // failure toast.
    rewarded_ = false;
    if (showPopup) {
      if (GameObject* popup = confirmationPopup.get()) {
        popup->SetActive(true);
        // With a popup no ad is requested here; the receiver recorded above stays set for when the
        // player confirms. If no popup object is assigned, the ad is called directly.
        return;
      }
    }
    if (WatchRewardedVideoAd_Tq* dispatcher = WatchRewardedVideoAd_Tq::instance.get()) dispatcher->CallRewardedAd();
  });
}

void DestroyableRewardedAdCaller_Tq::VideoWatches() {
  AdGuard::Run("DestroyableRewardedAdCaller_Tq.VideoWatches", [&] {
    Log::Info("Rewarded Ad Showed Give Reward");
    // Set first, because the message sent when the watched video closes is told apart from a real
    // failure by this flag alone.
    rewarded_ = true;
    const std::string& key = gameObject().name;
    switch (rewardedVideoType) {
      case RewardedVideoType::TempUnlock:
        Open();
        break;
      case RewardedVideoType::PremanentUnlock:
        PlayerPrefs::SetInt(key, 1);
        Open();
        break;
      case RewardedVideoType::VideoCountUnlock: {
        const int count = PlayerPrefs::GetInt(key, 0) + 1;
        // Saved after every video, so progress survives a restart. With 3 needed and 1 stored,
        // this video stores 2 and shows "2/3"; the next one stores 3 and opens the item.
        PlayerPrefs::SetInt(key, count);
        if (count >= unLockOnVideoCount) {
          Open();
        } else {
          ShowCount(count);
        }
        break;
      }
    }
    // The popup closes after each granted video, even when the count is not yet reached.
    if (showPopup) {
      if (GameObject* popup = confirmationPopup.get()) popup->SetActive(false);
    }
  });
}

void DestroyableRewardedAdCaller_Tq::RewardedVideoFailed() {
  AdGuard::Run("DestroyableRewardedAdCaller_Tq.RewardedVideoFailed", [&] {
    if (rewarded_) return;  // the watched video closing
    AdRouting::Toast(AdRouting::kVideoFailedToast);
  });
}

void DestroyableRewardedAdCaller_Tq::ShowCount(int v) {
  // The label is optional; without one the count is still kept, just not shown.
  if (Text* t = textToShowCount.get()) t->text = std::to_string(v) + "/" + std::to_string(unLockOnVideoCount);
}

void DestroyableRewardedAdCaller_Tq::Open() {
  AdLockTarget::Unlock(gameObject());
  Destroy(gameObject());
}

}  // namespace fp
