#include "scenes/ItemLocksBuilder.h"

#include <string>

#include "ads/RewardVideoAdCaller_Tq.h"
#include "level/MainController.h"
#include "menu/LockingItemsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

// The overlay over `item`'s button; the item's button waits for it to open.
GameObject* Overlay(SceneKit& kit, const Ref<GameObject>& item, const std::string& name, const char* sprite) {
  GameObject* target = item.get();
  Button* itemButton = target ? target->GetComponent<Button>() : nullptr;
  if (!itemButton) {
    Log::Error("ItemLocksBuilder: no item button for lock " + name);
    return nullptr;
  }
  itemButton->interactable = false;
  RectTransform& rt = kit.Ui(name, &target->transform(), {200, 200}, {0, 0});
  Image& face = rt.gameObject().AddComponent<Image>();
  face.sprite = Sprite::Named(sprite);
  rt.gameObject().AddComponent<Button>().targetGraphic = &face;
  return &rt.gameObject();
}

void CoinLock(SceneKit& kit, LockingItemsController& lic, const Ref<GameObject>& item, const std::string& name, int price) {
  GameObject* overlay = Overlay(kit, item, name, "ui/lock/coin");
  if (!overlay) return;
  RectTransform& label = kit.Ui("Price", &overlay->transform(), {120, 56}, {22, -55});
  Text& text = label.gameObject().AddComponent<Text>();
  text.text = std::to_string(price);
  text.fontSize = 40;
  text.outline = true;
  Ref<LockingItemsController> ref(lic);
  overlay->GetComponent<Button>()->onClick.AddListener([ref] {
    if (LockingItemsController* l = ref.get()) l->CoinLock_Click();
  });
  lic.On_Coins_Lock.emplace_back(*overlay);
}

void VideoLock(SceneKit& kit, LockingItemsController& lic, const Ref<GameObject>& item, const std::string& name) {
  GameObject* overlay = Overlay(kit, item, name, "ui/lock/video");
  if (!overlay) return;
  RewardVideoAdCaller_Tq& video = overlay->AddComponent<RewardVideoAdCaller_Tq>();
  video.RewardInteger = 1;
  Ref<LockingItemsController> ref(lic);
  Ref<GameObject> self(*overlay);
  video.OnWatchVideoSuccess.emplace_back([ref, self] {
    LockingItemsController* l = ref.get();
    GameObject* o = self.get();
    if (l && o) l->VideoUnlocking(*o);
  });
  Ref<RewardVideoAdCaller_Tq> videoRef(video);
  overlay->GetComponent<Button>()->onClick.AddListener([videoRef] {
    if (RewardVideoAdCaller_Tq* v = videoRef.get()) v->CallRewardedVideo();
  });
  lic.OnVideo_Lock.emplace_back(*overlay);
}

}  // namespace

void BuildItemLocks(SceneKit& kit, MainController& mc, LockingItemsController& lic) {
  if (mc.GlassGrids.size() < 8 || mc.DecoItemGrids.size() < 8) {
    Log::Error("ItemLocksBuilder: the bars hold fewer than eight items; no locks");
    return;
  }
  CoinLock(kit, lic, mc.GlassGrids[0], "GlassCoinLock0", 200);
  CoinLock(kit, lic, mc.DecoItemGrids[7], "DecoCoinLock7", 500);
  VideoLock(kit, lic, mc.GlassGrids[7], "GlassVideoLock7");
}

}  // namespace fp
