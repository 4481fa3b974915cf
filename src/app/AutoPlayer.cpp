#include "app/AutoPlayer.h"

#include <algorithm>

#include "flow/LoadingHandeler_Tq.h"
#include "ads/PrivacyPanel_Tq.h"
#include "flow/NoInternetPopup.h"
#include "level/BtnValueObj.h"
#include "level/HandObj.h"
#include "level/MainController.h"
#include "menu/MainmenuObj.h"
#include "menu/RateUsObj.h"
#include "level/ScrollingUi.h"
#include "menu/SpinPopObj.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "result/LevelCalculations.h"

namespace fp {
namespace {
// Where the player presses the screen: above the fruit bar, clear of every button.
constexpr Vector2 kPressPoint{540, 1100};
// Let go this far above the bottom of the press, so no held frame counts towards failing.
constexpr float kSafeHandY = 0.3f;
// A player's moment of looking before tapping what has just appeared, in frames.
constexpr int kLook = 6;
constexpr int kRetryEvery = 120;

Vector2 ScreenCentre(const GameObject& go) {
  Vector2 world = go.transform().position().xy();
  if (const RectTransform* rt = go.rectTransform()) world = rt->localToWorld().Apply(rt->rect().center());
  return Camera::WorldToScreenPoint({world.x, world.y, 0}).xy();
}

bool Settled(const RectTransform* rt) { return rt && !Tweens::IsTweening(*rt); }

std::vector<GameObject*> Live(const std::vector<Ref<GameObject>>& refs) {
  std::vector<GameObject*> out;
  for (const Ref<GameObject>& r : refs) out.push_back(r.get());
  return out;
}
}  // namespace

AutoPlayer::AutoPlayer(Engine& engine, AutoPlayerOptions options)
    : engine_(engine), options_(options), random_(options.seed) {
  options_.skill = std::clamp(options_.skill, 0.0, 1.0);
}

void AutoPlayer::Down(Vector2 at) {
  pointer_ = at;
  held_ = true;
  engine_.input().Queue({InputEvent::Type::PointerDown, 0, at});
}

void AutoPlayer::Up() {
  if (!held_) return;
  held_ = false;
  engine_.input().Queue({InputEvent::Type::PointerUp, 0, pointer_});
}

bool AutoPlayer::Chance() {
  if (options_.skill >= 1) return true;
  return std::uniform_real_distribution<double>(0, 1)(random_) < options_.skill;
}

bool AutoPlayer::Tap(GameObject& go) {
  if (held_ || !go.activeInHierarchy()) return false;
  auto* button = go.GetComponent<Button>();
  const Vector2 at = ScreenCentre(go);
  if (!button || !button->IsInteractable() || engine_.System<EventSystem>().ButtonAt(at) != button) return false;
  Down(at);
  press_ = Press::Tapped;
  return true;
}

bool AutoPlayer::SceneChanged(Scene& active) const {
  if (active.rootObjects().empty()) return sceneRoot_ != nullptr;
  return !sceneRoot_ || &sceneRoot_->scene() != &active;
}

void AutoPlayer::FindScenePieces(Scene& scene) {
  sceneRoot_ = scene.rootObjects().empty() ? nullptr : scene.rootObjects().front();
  gameOverRestart_ = nullptr;
  reward_ = nullptr;
  loading_ = nullptr;
  offline_ = nullptr;
  retry_ = nullptr;
  creams_.clear();
  // Inactive panels too: the reward screen and the game-over panel show later.
  for (GameObject* go : scene.AllObjects()) {
    if (auto* hand = go->GetComponent<HandObj>(); hand && hand->GameOverPop) {
      if (Transform* restart = hand->GameOverPop->transform().Find("Card/RestartBtn")) gameOverRestart_ = &restart->gameObject();
    }
    if (auto* r = go->GetComponent<LevelCalculations>()) reward_ = r;
    if (auto* l = go->GetComponent<LoadingHandeler_Tq>()) loading_ = l;
    if (auto* o = go->GetComponent<NoInternetPopup>(); o && o->Popup) {
      offline_ = o;
      if (Transform* retry = o->Popup->transform().Find("Card/RetryBtn")) retry_ = &retry->gameObject();
    }
  }
}

void AutoPlayer::BeforeFrame() {
  Engine* previous = Engine::TryCurrent();
  engine_.MakeCurrent();
  if (SceneChanged(engine_.scenes().active())) {
    FindScenePieces(engine_.scenes().active());
    Up();
    press_ = Press::Idle;
    seen_ = 0;
  }
  MainController* mc = MainController::_Instance.get();
  if ((mc ? mc->id() : ObjectId{}) != level_) {
    level_ = mc ? mc->id() : ObjectId{};
    glass_ = decoration_ = cream_ = {};
    layersLeft_ = -1;
    if (mc && mc->CreamItemGrid) {
      for (Transform* t : mc->CreamItemGrid->transform().children()) {
        if (t->gameObject().GetComponent<Button>()) creams_.emplace_back(t->gameObject());
      }
    }
  }
  ++seen_;
  // Last frame a full-screen ad over the game took the pointer: the game saw nothing of it.
  const bool covered = engine_.input().captured();
  if (releaseCheck_) {
    releaseCheck_ = false;
    if (tappedBar_ && (covered || tapCovered_)) {
      tappedBar_->chosen = false;  // the ad took the tap: choose again once it has gone
      --choicesMade_;
      if (tappedRight_) --rightChoices_;
    }
    tappedBar_ = nullptr;
  }
  if (press_ == Press::Tapped) {
    Up();  // the click fires on this release
    press_ = Press::Idle;
    wait_ = std::max(wait_, 2);
    tapCovered_ = covered;
    releaseCheck_ = true;
  } else if (covered) {
    // A player lets go and waits while an ad covers the game.
    Up();
    press_ = Press::Idle;
  } else if (wait_ > 0) {
    --wait_;
  } else if (PrivacyPanel_Tq* consent = PrivacyPanel_Tq::instance.get(); consent && consent->showing()) {
    // A first launch: accept the privacy policy as a player would.
    Up();
    if (Transform* accept = consent->PPPanel->transform().Find("Card/AcceptBtn")) Tap(accept->gameObject());
  } else if (offline_ && offline_->Popup && offline_->Popup->activeSelf()) {
    Up();
    if (seen_ % kRetryEvery == 0 && retry_) Tap(*retry_);
  } else if (mc && mc->isActiveAndEnabled() && PassMenu(*mc)) {
    // The menu is up.
  } else if (mc && mc->isActiveAndEnabled()) {
    PlayLevel(*mc);
  } else {
    PlayAfterLevel();
  }
  if (previous) previous->MakeCurrent();
}

bool AutoPlayer::TapFruit(MainController& mc) {
  // Wait for the deal to finish: until then the buttons show the previous fruits.
  if (mc.juiceValues.empty() || mc.Cou < 2) return false;
  if (!Settled(mc.DownBtns.get())) return false;  // the bar is still sliding in
  const int wanted = mc.juiceValues.front();
  const bool right = Chance();
  GameObject* pick = nullptr;
  GameObject* any = nullptr;
  for (const Ref<GameObject>& b : mc.AllBtns) {
    GameObject* go = b.get();
    auto* value = go ? go->GetComponent<BtnValueObj>() : nullptr;
    if (!value || !go->activeInHierarchy()) continue;
    if ((value->BtnNum == wanted) == right) pick = go;
    any = go;
  }
  if (!pick) pick = any;  // every button shows the ordered fruit: a wrong pick is not possible
  return pick && Tap(*pick);
}

bool AutoPlayer::Choose(const std::vector<GameObject*>& items, int ordered, const ScrollingUi* scroller) {
  if (!scroller || !scroller->isActiveAndEnabled()) return false;
  const auto* grid = scroller->gameObject().rectTransform();
  if (!Settled(grid)) return false;
  std::vector<GameObject*> shown;
  GameObject* right = nullptr;
  for (std::size_t i = 0; i < items.size(); ++i) {
    GameObject* go = items[i];
    if (!go || !go->activeInHierarchy()) continue;
    // An item behind a lock (coins, a video or an ad) is passed over, even the ordered one.
    if (const auto* b = go->GetComponent<Button>(); !b || !b->IsInteractable()) continue;
    if (static_cast<int>(i) == ordered) {
      right = go;
    } else {
      shown.push_back(go);
    }
  }
  GameObject* pick = right;
  if ((!Chance() || !right) && !shown.empty()) {
    pick = shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(random_)];
  }
  if (!pick || !Tap(*pick)) return false;
  ++choicesMade_;
  if (pick == right) ++rightChoices_;
  tappedRight_ = pick == right;
  return true;
}

bool AutoPlayer::PassMenu(MainController& mc) {
  MainmenuObj* menu = mc._MainmenuObj.get();
  if (!menu || !menu->gameObject().activeSelf()) return false;
  GameObject* rate = menu->RateUsPanel.get();
  if (rate && rate->activeSelf()) {
    // Its close button is pressed once it has grown to full size.
    RateUsObj* window = rate->GetComponent<RateUsObj>();
    GameObject* cross = window ? window->CrossBtn.get() : nullptr;
    if (cross && cross->transform().localScale.x >= 1 && !Tweens::IsTweening(cross->transform())) Tap(*cross);
  } else if (GameObject* start = menu->TapToStart.get()) {
    Tap(*start);
  }
  return true;
}

void AutoPlayer::PlayLevel(MainController& mc) {
  if (mc.StopGame) {
    // The game-over panel: try again once it has faded in.
    Up();
    press_ = Press::Idle;
    if (gameOverRestart_ && gameOverRestart_->activeInHierarchy() && Tap(*gameOverRestart_)) wait_ = 30;
    return;
  }
  if (mc.CompBool) {
    const float handY = mc._HandObj ? mc._HandObj->localPosition.y : 10;
    if (press_ == Press::Holding) {
      // A layer that is done and not the last stops the press by itself. A careless hold
      // keeps the finger down past a full glass until the hand sits at the bottom too long.
      const bool layerDone = mc.JuiceFull || static_cast<int>(mc.juiceValues.size()) < layersLeft_;
      if (!mc.StartWorkingBool || (holdSafe_ && (layerDone || handY < kSafeHandY))) {
        Up();
        press_ = Press::Idle;
        if (mc.JuiceFull) ++juicesDone_;
        wait_ = layerDone ? 2 : 18;  // let the hand go back up before pressing again
      }
    } else if (mc.StartWorkingBool) {
      layersLeft_ = static_cast<int>(mc.juiceValues.size());
      holdSafe_ = Chance();
      Down(kPressPoint);
      press_ = Press::Holding;
    } else if (TapFruit(mc)) {
      wait_ = 1;
    }
    return;
  }
  // The glass, decoration and cream bars, in turn, each once it has come in.
  if (!glass_.chosen) {
    if (Choose(Live(mc.GlassGrids), mc.GlassNum, mc.GlassContainer.get())) {
      glass_.chosen = true;
      tappedBar_ = &glass_;
      wait_ = kLook;
    }
  } else if (!decoration_.chosen) {
    if (Choose(Live(mc.DecoItemGrids), mc.DecoNum, mc.DecorContainer.get())) {
      decoration_.chosen = true;
      tappedBar_ = &decoration_;
      wait_ = kLook;
    }
  } else if (!cream_.chosen) {
    if (Choose(Live(creams_), mc.refCream, mc.creamCont.get())) {
      cream_.chosen = true;
      tappedBar_ = &cream_;
      wait_ = kLook;
    }
  } else {
    PlayAfterLevel();
  }
}

void AutoPlayer::PlayAfterLevel() {
  // The reward screen's spin offer: spin the wheel once it has slid in, then claim the prize.
  if (LevelCalculations* reward = reward_.get(); reward && reward->SpinPop && reward->SpinPop->activeInHierarchy()) {
    SpinPopObj* spin = reward->SpinPop->GetComponent<SpinPopObj>();
    const RectTransform* rect = reward->SpinPop->rectTransform();
    if (spin && rect && rect->anchoredPosition().y == 0) {
      // The prize is claimed once it has been on show long enough for the decline to appear.
      const GameObject* no = spin->NoThanksBtn.get();
      if (GameObject* claim = spin->_ClaimBtn.get(); claim && claim->activeInHierarchy()) {
        if (no && no->transform().localScale.x >= 0.999f && Tap(*claim)) wait_ = 30;
      } else if (Button* b = spin->SpinBtn.get(); b && b->IsInteractable() && Tap(b->gameObject())) {
        wait_ = 30;
      }
    }
    return;
  }
  // The reward screen: next once its button has scaled in (no videos watched).
  if (LevelCalculations* reward = reward_.get(); reward && reward->isActiveAndEnabled()) {
    if (GameObject* next = reward->NextBtn.get();
        next && next->activeInHierarchy() && next->transform().localScale.x >= 0.999f && Tap(*next)) {
      wait_ = 30;
    }
    return;
  }
  // The loading screen: tap to continue as soon as it may be tapped.
  if (LoadingHandeler_Tq* loading = loading_.get()) {
    if (loading->loadingButton && loading->loadingButton->enabled() && Tap(loading->gameObject())) wait_ = 30;
  }
}

}  // namespace fp
