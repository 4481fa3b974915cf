#pragma once
// LockingItemsController: the scene's keeper of the background picture, the item locks and
// the tutorial guide hands of levels 1 and 2 (one per step: fruit bar, glass bar, decoration
// bar, cream bar; see GuideHands for the two actions on them).
//
// Backgrounds: the first eleven changes cost 50, 150, ..., 1050 coins ("BgAmount"); from 1150
// on, changes are free and cycle through every background ("BgSp"). The button's
// interactable state is decided once, at start, from the balance.
// Item locks: an overlay button over a locked item's button; its name is its saved key (1 =
// open). A coin lock's first child carries its price as text; a video lock opens through
// VideoUnlocking, the reward of its rewarded-video request. Opening a lock hides the
// overlay and makes the item's button (the overlay's parent) interactable.
//
//   Start                   shows the saved background, fills the defaults, sets the price tag,
//                           opens the saved locks, decides BgBtn's interactable state
//   Bg_Click                a paid change (when the balance covers it) or a free one
//   CoinLock_Click          the pressed overlay (the selected UI object): reads its price, buys
//   Unlock_Procedure_Coins  buys Obj_OnCoin for coinNeeds; short of coins: "Not Enough Coins"
//   VideoUnlocking(obj)     opens the video lock obj
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fp {

class LockingItemsController : public MonoBehaviour {
 public:
  static constexpr int kFirstBgPrice = 50, kBgPriceStep = 100, kFreeBgFrom = 1150;

  std::vector<Ref<GameObject>> On_Coins_Lock;
  std::vector<Ref<GameObject>> OnVideo_Lock;
  Ref<GameObject> Obj_OnCoin;
  int coinNeeds = 0;
  std::vector<Sprite> BgSps;
  Ref<Image> BgImg;
  Ref<Text> BgCoinText;
  Ref<GameObject> BgCoin;  // the price tag
  Ref<Button> BgBtn;
  std::vector<Ref<GameObject>> Hands0;  // level 1, in step order
  std::vector<Ref<GameObject>> Hands1;  // level 2, same steps
  static inline Ref<LockingItemsController> _instance;
  Ref<GameObject> currBtn;

  void Awake() override { _instance = this; }
  void Start() override;

  void Bg_Click();
  void CoinLock_Click();
  void Unlock_Procedure_Coins();
  void VideoUnlocking(GameObject& Obj);

  void CollectAssets(std::vector<std::string>& out) const override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&LockingItemsController::On_Coins_Lock, &LockingItemsController::OnVideo_Lock,
                        &LockingItemsController::Obj_OnCoin, &LockingItemsController::BgImg,
                        &LockingItemsController::BgCoinText, &LockingItemsController::BgCoin, &LockingItemsController::BgBtn,
                        &LockingItemsController::Hands0, &LockingItemsController::Hands1, &LockingItemsController::currBtn>();
  }
  std::string TypeName() const override { return "LockingItemsController"; }

 private:
  void ShowBackground();
  static void Open(GameObject& overlay);
};

}  // namespace fp
