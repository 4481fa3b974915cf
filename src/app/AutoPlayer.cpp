#include "app/AutoPlayer.h"

#include "level/BtnValueObj.h"
#include "level/MainController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"

namespace fp {
namespace {
// Where the player presses the screen: above the fruit bar, clear of every button.
constexpr Vector2 kPressPoint{540, 1100};
// Let go this far above the bottom of the press, so no held frame counts towards failing.
constexpr float kSafeHandY = 0.3f;
}  // namespace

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

bool AutoPlayer::TapButton(GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  RectTransform* rt = go->rectTransform();
  if (!rt) return false;
  const Vector2 world = rt->localToWorld().Apply(rt->rect().center());
  const Vector2 screen = Camera::WorldToScreenPoint({world.x, world.y, 0}).xy();
  if (engine_.System<EventSystem>().ButtonAt(screen) != go->GetComponent<Button>()) return false;
  Down(screen);
  return true;
}

bool AutoPlayer::TapOrderedChoice(MainController& mc) {
  auto settled = [](const Ref<RectTransform>& bar) {
    return bar && bar->gameObject().activeInHierarchy() && !Tweens::IsTweening(*bar) && bar->anchoredPosition().y > 0;
  };
  auto item = [](const std::vector<Ref<GameObject>>& items, int i) {
    return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(i)].get() : nullptr;
  };
  if (settled(mc.GlassBtnGrid)) return TapButton(item(mc.GlassGrids, mc.GlassNum));
  if (settled(mc.DecorItemGrid)) return TapButton(item(mc.DecoItemGrids, mc.DecoNum));
  if (settled(mc.CreamItemGrid) && mc.refCream >= 0 && mc.refCream < mc.CreamItemGrid->childCount()) {
    return TapButton(&mc.CreamItemGrid->GetChild(mc.refCream)->gameObject());
  }
  return false;
}

bool AutoPlayer::TapOrderedFruit(MainController& mc) {
  // Wait for the deal to finish: until then the buttons show the previous fruits.
  if (mc.juiceValues.empty() || mc.Cou < 2) return false;
  if (mc.DownBtns && Tweens::IsTweening(*mc.DownBtns)) return false;  // the bar is still sliding in
  const int wanted = mc.juiceValues.front();
  EventSystem& events = engine_.System<EventSystem>();
  for (const Ref<GameObject>& b : mc.AllBtns) {
    GameObject* go = b.get();
    if (!go || !go->activeInHierarchy()) continue;
    auto* value = go->GetComponent<BtnValueObj>();
    RectTransform* rt = go->rectTransform();
    if (!value || !rt || value->BtnNum != wanted) continue;
    const Vector2 world = rt->localToWorld().Apply(rt->rect().center());
    const Vector2 screen = Camera::WorldToScreenPoint({world.x, world.y, 0}).xy();
    // Only once the bar has settled on screen and nothing covers the button.
    if (events.ButtonAt(screen) != go->GetComponent<Button>()) return false;
    Down(screen);
    return true;
  }
  return false;
}

void AutoPlayer::BeforeFrame() {
  Engine* previous = Engine::TryCurrent();
  engine_.MakeCurrent();
  MainController* mc = MainController::_Instance.get();
  if (!mc || mc != level_) {
    level_ = mc;
    state_ = State::Waiting;
    Up();
  }
  if (wait_ > 0) {
    --wait_;
  } else if (mc && mc->CompBool && !mc->StopGame) {
    const float handY = mc->_HandObj ? mc->_HandObj->localPosition.y : 10;
    switch (state_) {
      case State::Waiting:
        if (!mc->StartWorkingBool && TapOrderedFruit(*mc)) {
          state_ = State::Tapping;
        } else if (mc->StartWorkingBool) {
          state_ = State::Resting;
        }
        break;
      case State::Tapping:
        Up();  // the click fires on this release
        layersLeft_ = static_cast<int>(mc->juiceValues.size());
        state_ = State::Resting;
        wait_ = 1;
        break;
      case State::Resting:
        if (mc->StartWorkingBool) {
          Down(kPressPoint);
          state_ = State::Pressing;
        } else {
          state_ = State::Waiting;
        }
        break;
      case State::Pressing: {
        const bool layerDone = mc->JuiceFull || static_cast<int>(mc->juiceValues.size()) < layersLeft_;
        if (layerDone || !mc->StartWorkingBool || handY < kSafeHandY) {
          Up();
          if (mc->JuiceFull) ++juicesDone_;
          state_ = layerDone || !mc->StartWorkingBool ? State::Waiting : State::Resting;
          wait_ = layerDone ? 2 : 18;  // let the hand go back up before pressing again
        }
        break;
      }
    }
  } else if (mc && mc->JuiceFull && !mc->StopGame) {
    if (held_) {
      Up();  // the choice's click fires on this release
      wait_ = 2;
    } else {
      TapOrderedChoice(*mc);
    }
  } else {
    Up();
  }
  if (previous) previous->MakeCurrent();
}

}  // namespace fp
