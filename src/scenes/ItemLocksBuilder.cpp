/*
 * Lays lock buttons over chosen glass and decoration items of the play screen's bars, and builds
 * the popup that asks before one of the videos. Coin and video locks made by CoinLock and
 * VideoLock are listed in LockingItemsController, which handles their unlocking; the Ad locks
 * carry a component of their own that takes the press. Build must run first, since Popup needs the
 * lock it returns.
 */
#include "scenes/ItemLocksBuilder.h"

#include <string>

#include "ads/DestroyableInterstitialAdCaller_Tq.h"
#include "ads/DestroyableRewardedAdCaller_Tq.h"
#include "ads/InterstitialBasedItemsUnlocking_Tq.h"
#include "ads/RewardVideoAdCaller_Tq.h"
#include "ads/RewardedVideoConfirmationPopup_Tq.h"
#include "ads/SendAnalyticsDetails.h"
#include "level/MainController.h"
#include "menu/LockingItemsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/FlowSceneParts.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneCatalog.h"

namespace fp {
namespace {

using VideoType = DestroyableRewardedAdCaller_Tq::RewardedVideoType;
using InterstitialType = DestroyableInterstitialAdCaller_Tq::InterstitialAdType;

// A button of `sprite` laid over `item`'s button, as the item's last child.
GameObject* Overlay(SceneKit& kit, const Ref<GameObject>& item, const std::string& name, const char* sprite) {
  // An item that is gone or has no Button is logged and gets no overlay. The null result tells the
  // callers to stop before they add anything.
  GameObject* target = item.get();
  if (!target || !target->GetComponent<Button>()) {
    Log::Error("ItemLocksBuilder: no item button for lock " + name);
    return nullptr;
  }
  // As a child drawn over the item, the overlay receives the press in place of the item's own
  // button.
  RectTransform& rt = kit.Ui(name, &target->transform(), {200, 200}, {0, 0});
  Image& face = rt.gameObject().AddComponent<Image>();
  face.sprite = Sprite::Named(sprite);
  rt.gameObject().AddComponent<Button>().targetGraphic = &face;
  return &rt.gameObject();
}

// Every press of a video button is reported with the reason it asks for a video.
void ReportVideoClicks(GameObject& button, const std::string& reason) {
  // The reason passed in is the lock's object name, so renaming a lock also changes what is
  // reported.
  SendAnalyticsDetails& report = button.AddComponent<SendAnalyticsDetails>();
  report.SceneName = SceneCatalog::kJuiceMaking;
  report.ReasonForCallingAd = reason;
}

// The item's button is disabled as well as covered, so removing the overlay alone does not make
// the item usable: interactable must be set back too. The price is only printed on the label; the
// click hands no amount to CoinLock_Click.
void CoinLock(SceneKit& kit, LockingItemsController& lic, const Ref<GameObject>& item, const std::string& name, int price) {
  if (GameObject* target = item.get(); target && target->GetComponent<Button>()) target->GetComponent<Button>()->interactable = false;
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
  // Appended in the order Build calls: the glass lock, then the decoration lock.
  lic.On_Coins_Lock.emplace_back(*overlay);
}

// A press asks the ad component for a video, and only its success callback reaches VideoUnlocking,
// with the overlay as the argument that tells which lock was earned. As with coin locks, the
// item's own button is disabled too.
void VideoLock(SceneKit& kit, LockingItemsController& lic, const Ref<GameObject>& item, const std::string& name) {
  if (GameObject* target = item.get(); target && target->GetComponent<Button>()) target->GetComponent<Button>()->interactable = false;
  GameObject* overlay = Overlay(kit, item, name, "ui/lock/video");
  if (!overlay) return;
  RewardVideoAdCaller_Tq& video = overlay->AddComponent<RewardVideoAdCaller_Tq>();
  video.RewardInteger = 1;
  Ref<LockingItemsController> ref(lic);
  // The video ends some time after the press, so the callback checks both the controller and the
  // overlay again before unlocking.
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
  ReportVideoClicks(*overlay, name);
  lic.OnVideo_Lock.emplace_back(*overlay);
}

// The framework's video lock: the lock art, and for a count lock the videos watched so far.
DestroyableRewardedAdCaller_Tq* AdVideoLock(SceneKit& kit, const Ref<GameObject>& item, const std::string& name,
                                            VideoType type) {
  // Unlike CoinLock and VideoLock, this neither disables the item's button nor lists the overlay
  // in LockingItemsController; the lock component is given the work.
  GameObject* overlay = Overlay(kit, item, name, "ui/lock/video");
  if (!overlay) return nullptr;
  overlay->SetActive(false);  // its fields first: it locks when it is enabled
  DestroyableRewardedAdCaller_Tq& lock = overlay->AddComponent<DestroyableRewardedAdCaller_Tq>();
  lock.rewardedVideoType = type;
  // Only the count lock gets the pill. Its text starts empty and is handed to the lock through
  // textToShowCount, next to the number of videos required.
  if (type == VideoType::VideoCountUnlock) {
    lock.unLockOnVideoCount = ItemLocksBuilder::kCountLockVideos;
    RectTransform& pill = kit.Ui("Count", &overlay->transform(), {104, 54}, {56, 64});
    Image& back = pill.gameObject().AddComponent<Image>();
    back.sprite = Sprite::Named("ui/button/orange");
    // The pill ignores raycasts, so a press on it still lands on the lock button beneath.
    back.raycastTarget = false;
    lock.textToShowCount = &FlowSceneParts::Label(kit, "Text", &pill.transform(), "", {100, 50}, {0, 2}, 36);
  }
  Ref<DestroyableRewardedAdCaller_Tq> ref(lock);
  overlay->GetComponent<Button>()->onClick.AddListener([ref] {
    if (DestroyableRewardedAdCaller_Tq* l = ref.get()) l->CallRewardedVideo();
  });
  ReportVideoClicks(*overlay, name);
  // Enabled only after the type, the count fields and the listener are set, because enabling is
  // when it locks. Put any new field above this line.
  overlay->SetActive(true);
  return &lock;
}

// The framework's interstitial lock: the padlock on the tinted glass and an "AD" badge.
void AdInterstitialLock(SceneKit& kit, const Ref<GameObject>& item, const std::string& name, InterstitialType type) {
  GameObject* overlay = Overlay(kit, item, name, "ui/lock/video");
  if (!overlay) return;
  // Kept off while it is built, as in AdVideoLock, so the component is not enabled before its ad
  // type is set.
  overlay->SetActive(false);
  // The video badge of the lock art is covered by the "AD" badge.
  RectTransform& badge = kit.Ui("Badge", &overlay->transform(), {132, 66}, {0, -52});
  Image& back = badge.gameObject().AddComponent<Image>();
  back.sprite = Sprite::Named("ui/button/orange");
  back.raycastTarget = false;
  FlowSceneParts::Label(kit, "Text", &badge.transform(), "AD", {120, 60}, {0, 3}, 44);
  DestroyableInterstitialAdCaller_Tq& lock = overlay->AddComponent<DestroyableInterstitialAdCaller_Tq>();
  lock.interstitialAdType = type;
  Ref<DestroyableInterstitialAdCaller_Tq> ref(lock);
  overlay->GetComponent<Button>()->onClick.AddListener([ref] {
    if (DestroyableInterstitialAdCaller_Tq* l = ref.get()) l->CallInterstiatialAdForReward();
  });
  overlay->SetActive(true);
}

}  // namespace

// Returns the permanent video lock on glass 4, the one the popup is meant for. The result is null
// when the bars are too short or that item has no button, so test it before passing it to Popup,
// which takes a reference.
DestroyableRewardedAdCaller_Tq* ItemLocksBuilder::Build(SceneKit& kit, MainController& mc, LockingItemsController& lic) {
  // Index 7 is the highest used below in both lists, hence eight. Checking before the first lock
  // means short bars get no locks at all instead of a partial set.
  if (mc.GlassGrids.size() < 8 || mc.DecoItemGrids.size() < 8) {
    Log::Error("ItemLocksBuilder: the bars hold fewer than eight items; no locks");
    return nullptr;
  }
  // Glasses 0, 3, 4, 5 and 7 and decorations 3, 4 and 7 are locked. Keep to one lock per item: a
  // second overlay would cover the first and take its presses.
  CoinLock(kit, lic, mc.GlassGrids[0], "GlassCoinLock0", 200);
  CoinLock(kit, lic, mc.DecoItemGrids[7], "DecoCoinLock7", 500);
  VideoLock(kit, lic, mc.GlassGrids[7], "GlassVideoLock7");

  kit.Obj("InterstitialBasedItemsUnlocking", nullptr).AddComponent<InterstitialBasedItemsUnlocking_Tq>();
  AdVideoLock(kit, mc.GlassGrids[3], "GlassVideoTempLock3", VideoType::TempUnlock);
  DestroyableRewardedAdCaller_Tq* asking = AdVideoLock(kit, mc.GlassGrids[4], "GlassVideoLock4", VideoType::PremanentUnlock);
  AdVideoLock(kit, mc.GlassGrids[5], "GlassVideoCountLock5", VideoType::VideoCountUnlock);
  AdInterstitialLock(kit, mc.DecoItemGrids[3], "DecoAdTempLock3", InterstitialType::TempUnlock);
  AdInterstitialLock(kit, mc.DecoItemGrids[4], "DecoAdLock4", InterstitialType::PermanentUnlock);
  return asking;
}

// Builds the popup around one particular lock: the title, hint and glass icon are fixed texts and
// pictures for glass 4, while the lock argument is only told about the popup at the end.
GameObject& ItemLocksBuilder::Popup(SceneKit& kit, Transform& ui, DestroyableRewardedAdCaller_Tq& lock) {
  RectTransform& popup = kit.Ui(kPopup, &ui, {0, 0}, {0, 0});
  FlowSceneParts::Stretch(popup);
  Image& dim = popup.gameObject().AddComponent<Image>();  // keeps presses off the play screen below
  dim.sprite = Sprite::Named("ui/white");
  dim.color = {0.1f, 0.05f, 0.2f, 0.7f};
  RewardedVideoConfirmationPopup_Tq& confirm = popup.gameObject().AddComponent<RewardedVideoConfirmationPopup_Tq>();

  RectTransform& card = kit.Ui("Card", &popup.transform(), {800, 1000}, {0, 40});
  card.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/panel");
  FlowSceneParts::Label(kit, "Title", &card.transform(), "Unlock Glass", {700, 110}, {0, 428}, 72).color = {1, 1, 1, 1};
  RectTransform& item = kit.Ui("Item", &card.transform(), {240, 240}, {0, 200});
  item.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/button/round");
  // This icon must match the item whose lock Build returns, now GlassGrids[4]; if that choice
  // moves, change the picture with it.
  kit.Ui("Icon", &item.transform(), {180, 180}, {0, 0}).gameObject().AddComponent<Image>().sprite =
      Sprite::Named("glass/4/icon");
  // Centred at (96, -90) on the 240 square item, the video badge hangs over its lower right
  // corner, reaching 144 across where the item ends at 120.
  kit.Ui("Video", &item.transform(), {96, 96}, {96, -90}).gameObject().AddComponent<Image>().sprite =
      Sprite::Named("ui/video");
  Text& hint = FlowSceneParts::Label(kit, "Hint", &card.transform(), "Watch a short video\nto keep this glass.",
                                     {700, 150}, {0, -20}, 46);
  hint.outline = false;
  hint.color = {0.18f, 0.23f, 0.42f, 1};
  Ref<RewardedVideoConfirmationPopup_Tq> confirmRef(confirm);
  Button& watch = FlowSceneParts::CaptionButton(kit, "WatchBtn", &card.transform(), "ui/button/green", "Watch", {0, -200});
  // This listener does not close the popup itself; it only passes the press on to ShowRewardedAd.
  watch.onClick.AddListener([confirmRef] {
    if (RewardedVideoConfirmationPopup_Tq* c = confirmRef.get()) c->ShowRewardedAd();
  });
  Ref<GameObject> self(popup.gameObject());
  Button& no = FlowSceneParts::CaptionButton(kit, "NoThanksBtn", &card.transform(), "ui/button/blue", "No Thanks",
                                             {0, -360});
  // Declining only hides the popup. The lock and its link to the popup are untouched, so it can be
  // shown again.
  no.onClick.AddListener([self] {
    if (GameObject* p = self.get()) p->SetActive(false);
  });
  // For a lock from Build, these are set after it has been enabled, so code that runs on enabling
  // cannot count on them.
  lock.showPopup = true;
  lock.confirmationPopup = &popup.gameObject();
  return popup.gameObject();  // active: it hides itself when it starts
}

}  // namespace fp
