#pragma once
// Item locks on the glass and decoration bars: overlays named after their saved keys, each a
// button over its item's button, which stays shut until the lock is opened.
// The game's own locks (the item's button non-interactable until opened):
//   GlassCoinLock0         glass 0 (never ordered), 200 coins
//   DecoCoinLock7          the last decoration, 500 coins
//   GlassVideoLock7        the last glass, one rewarded video
// The ad framework's locks (the item's button disabled until opened), on glasses and
// decorations that only come onto the bars when bought in the inventory:
//   GlassVideoTempLock3    glass 3, one video opens it until the scene loads again
//   GlassVideoLock4        glass 4, one video opens it for good, after a "watch?" popup
//   GlassVideoCountLock5   glass 5, three videos open it for good ("0/3" on the lock)
//   DecoAdTempLock3        decoration 3, one interstitial opens it until the scene loads again
//   DecoAdLock4            decoration 4, one interstitial opens it for good
// The interstitial locks' dispatcher sits on its own object in the scene.

namespace fp {

class DestroyableRewardedAdCaller_Tq;
class GameObject;
class LockingItemsController;
class MainController;
class SceneKit;
class Transform;

class ItemLocksBuilder {
 public:
  ItemLocksBuilder() = delete;

  static constexpr int kCountLockVideos = 3;
  static constexpr const char* kPopup = "VideoLockPopup";

  // Every lock of the bars; returns the video lock that asks first (null when the bars are
  // short), for Popup().
  static DestroyableRewardedAdCaller_Tq* Build(SceneKit& kit, MainController& mc, LockingItemsController& lic);
  // The "watch a video?" popup of `lock`, over the play screen; build it after the panels it
  // must cover.
  static GameObject& Popup(SceneKit& kit, Transform& ui, DestroyableRewardedAdCaller_Tq& lock);
};

}  // namespace fp
