/*
 * Keeps an item locked until an interstitial has been watched. OnEnable locks it or, if its key is
 * already set, opens it at once. A request records this object as the receiver and calls the
 * shared dispatcher; the answer comes back later as a message that runs AdWatched.
 */
#include "ads/DestroyableInterstitialAdCaller_Tq.h"

#include "ads/AdGuard.h"
#include "ads/AdLockTarget.h"
#include "ads/AdRouting.h"
#include "ads/InterstitialBasedItemsUnlocking_Tq.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fp {

// Ties the message name to its method. The table is static because the returned span only points
// at it.
std::span<const MessageEntry> DestroyableInterstitialAdCaller_Tq::Messages() const {
  static constexpr MessageEntry table[] = {
      Message<&DestroyableInterstitialAdCaller_Tq::AdWatched>(InterstitialBasedItemsUnlocking_Tq::kAdWatched),
  };
  return table;
}

void DestroyableInterstitialAdCaller_Tq::OnEnable() {
  AdGuard::Run("DestroyableInterstitialAdCaller_Tq.OnEnable", [&] {
    if (PlayerPrefs::GetInt(gameObject().name, 0) != 0) {
      AdWatched();
    } else {
      AdLockTarget::Lock(gameObject());
    }
  });
}

void DestroyableInterstitialAdCaller_Tq::CallInterstiatialAdForReward() {
  AdGuard::Run("DestroyableInterstitialAdCaller_Tq.CallInterstiatialAdForReward", [&] {
    if (!AdRouting::Reachable()) {
      AdRouting::Toast(AdRouting::kNoNetworkToast);
      return;
    }
    // Set before the dispatcher is called, so the receiver is in place when the result arrives.
    InterstitialBasedItemsUnlocking_Tq::callBackObjectForInter = &gameObject();
    if (InterstitialBasedItemsUnlocking_Tq* d = InterstitialBasedItemsUnlocking_Tq::instance.get()) d->CallAdToUnockItem();
  });
}

void DestroyableInterstitialAdCaller_Tq::AdWatched() {
  AdGuard::Run("DestroyableInterstitialAdCaller_Tq.AdWatched", [&] {
    InterstitialBasedItemsUnlocking_Tq::callBackObjectForInter.reset();
    // A TempUnlock leaves the key alone, so OnEnable locks the item again next time.
    if (interstitialAdType == InterstitialAdType::PermanentUnlock) PlayerPrefs::SetInt(gameObject().name, 1);
    // Unlock works from this object, so it has to run before Destroy.
    AdLockTarget::Unlock(gameObject());
    Destroy(gameObject());
  });
}

}  // namespace fp
