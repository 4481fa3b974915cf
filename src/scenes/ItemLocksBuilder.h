#pragma once
// Item locks on the glass and decoration bars: overlays named after their saved keys, each a
// button over its item's button, which stays non-interactable until the lock is opened.
//   GlassCoinLock0    glass 0 (never ordered), 200 coins
//   DecoCoinLock7     the last decoration, 500 coins
//   GlassVideoLock7   the last glass, one rewarded video
namespace fp {

class LockingItemsController;
class MainController;
class SceneKit;

void BuildItemLocks(SceneKit& kit, MainController& mc, LockingItemsController& lic);

}  // namespace fp
