#include "level/GuideHands.h"

#include "core/PrefKeys.h"
#include "menu/LockingItemsController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"

namespace fp {

void GuideHands::HideAll() {
  LockingItemsController* lic = LockingItemsController::_instance.get();
  if (!lic) return;
  for (std::size_t i = 0; i < lic->Hands0.size(); ++i) {
    if (GameObject* h = lic->Hands0[i].get()) h->SetActive(false);
    // The scene must give level 2 as many hands as level 1; a shorter list is skipped.
    if (i < lic->Hands1.size()) {
      if (GameObject* h = lic->Hands1[i].get()) h->SetActive(false);
    }
  }
}

GameObject* GuideHands::Hand(int step) {
  LockingItemsController* lic = LockingItemsController::_instance.get();
  if (!lic) return nullptr;
  const int level = PlayerPrefs::GetInt(PrefKeys::LevelNum);
  std::vector<Ref<GameObject>>* hands = level == 1 ? &lic->Hands0 : level == 2 ? &lic->Hands1 : nullptr;
  if (!hands) return nullptr;
  if (step < 0 || step >= static_cast<int>(hands->size())) {
    Log::Error("GuideHands: no guide hand for step " + std::to_string(step));
    return nullptr;
  }
  return (*hands)[static_cast<std::size_t>(step)].get();
}

void GuideHands::AskAhead(int step) {
  if (GameObject* h = Hand(step); h && !h->activeSelf()) Engine::Current().assets().MakeAheadUnder(*h);
}

void GuideHands::ShowStep(int step) {
  if (GameObject* h = Hand(step)) {
    h->SetActive(true);
    // The hand taps at its button for as long as it is shown; showing it again starts afresh.
    Tweens::Kill(h->transform());
    h->transform().localScale = {1, 1, 1};
    Tweens::Scale(h->transform(), kTapScale, kTapSeconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
}

}  // namespace fp
