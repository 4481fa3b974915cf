#include "menu/InventoryObj.h"

#include "core/NameKey.h"
#include "core/PrefKeys.h"
#include "core/SoundManagerObj.h"
#include "level/MainController.h"
#include "menu/PanelSlide.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefTransaction.h"
#include "result/CoinsCheck.h"

namespace fp {
namespace {

void SetActive(const Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get()) g->SetActive(on);
}

void SetInteractable(const Ref<Button>& button, bool on) {
  if (Button* b = button.get()) b->interactable = on;
}

// Hides locks[0 .. count-1].
void HideLocks(const std::vector<Ref<GameObject>>& locks, int count) {
  for (int i = 0; i < count && i < static_cast<int>(locks.size()); ++i) SetActive(locks[static_cast<std::size_t>(i)], false);
}

}  // namespace

std::span<const MessageEntry> InventoryObj::Messages() const {
  static constexpr MessageEntry table[] = {
      Message<&InventoryObj::GlassUnlockClick>("GlassUnlockClick"), Message<&InventoryObj::DecoUnlockClick>("DecoUnlockClick"),
      Message<&InventoryObj::SoundClick>("SoundClick"),             Message<&InventoryObj::CrossClick>("CrossClick"),
      Message<&InventoryObj::LockChecks>("LockChecks"),
  };
  return table;
}

InventoryObj::Shelf InventoryObj::GlassShelf() {
  MainController* mc = MainController::_Instance.get();
  return {PrefKeys::GlassPref, AllGlassLocks, GlassLockBtn, GlassLockShine, mc ? &mc->GlassGrids : nullptr};
}

InventoryObj::Shelf InventoryObj::DecoShelf() {
  MainController* mc = MainController::_Instance.get();
  return {PrefKeys::DecoItemPref, AllDecoLocks, DecoLockbtn, DecoLockShine, mc ? &mc->DecoItemGrids : nullptr};
}

void InventoryObj::OnEnable() {
  PanelSlide::Open(gameObject(), CrossBtn.get());
  LockChecks();
  if (PlayerPrefs::GetInt(PrefKeys::CoinBar) < kPrice) DisableBothBuyButtons();
  CloseWhenComplete(GlassShelf());
  CloseWhenComplete(DecoShelf());
}

void InventoryObj::LockChecks() {
  for (const Ref<GameObject>& r : _AllFruits) {
    GameObject* fruit = r.get();
    if (!fruit || !NameKey::IsUnlocked(NameKey::Of(*fruit))) continue;
    if (Transform* lock = fruit->transform().GetChild(1)) {
      lock->gameObject().SetActive(false);
    } else {
      Log::Error("InventoryObj: fruit " + fruit->name + " has no lock overlay (child 1)");
    }
  }
  HideLocks(AllGlassLocks, PlayerPrefs::GetInt(PrefKeys::GlassPref));
  HideLocks(AllDecoLocks, PlayerPrefs::GetInt(PrefKeys::DecoItemPref));
}

void InventoryObj::DisableBothBuyButtons() {
  SetInteractable(GlassLockBtn, false);
  SetInteractable(DecoLockbtn, false);
}

void InventoryObj::CloseWhenComplete(const Shelf& shelf) {
  if (PlayerPrefs::GetInt(shelf.countKey) < static_cast<int>(shelf.locks.size())) return;
  SetInteractable(shelf.button, false);
  SetActive(shelf.shine, false);
}

void InventoryObj::Buy(const Shelf& shelf) {
  const int locks = static_cast<int>(shelf.locks.size());
  if (PlayerPrefs::GetInt(shelf.countKey) < locks && PlayerPrefs::GetInt(PrefKeys::CoinBar) >= kPrice) {
    if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayRandomClick();
    SetInteractable(shelf.button, false);
    {
      // The new count and the coins paid for it land together.
      PrefTransaction purchase(PlayerPrefs::Current());
      const int count = PlayerPrefs::GetInt(shelf.countKey) + 1;
      PlayerPrefs::SetInt(shelf.countKey, count);
      if (shelf.grid) {
        for (int i = 0; i < count; ++i) {
          if (i >= static_cast<int>(shelf.grid->size())) {
            Log::Error("InventoryObj: the level's grid has no entry " + std::to_string(i) + " for " + std::string(shelf.countKey));
            break;
          }
          SetActive((*shelf.grid)[static_cast<std::size_t>(i)], true);
        }
      } else {
        Log::Error("InventoryObj: no level controller; its grid shows the purchase at the next level");
      }
      LockChecks();
      if (CoinsCheck* wallet = CoinsCheck::_instance.get()) {
        wallet->CoinRelease(kPrice);
      } else {
        Log::Error("InventoryObj: no coin wallet in the scene; the price is taken from the balance directly");
        PlayerPrefs::SetInt(PrefKeys::CoinBar, PlayerPrefs::GetInt(PrefKeys::CoinBar) - kPrice);
      }
    }
    const bool coinsLeft = PlayerPrefs::GetInt(PrefKeys::CoinBar) >= kPrice;
    SetInteractable(shelf.button, coinsLeft && PlayerPrefs::GetInt(shelf.countKey) < locks);
    if (!coinsLeft) DisableBothBuyButtons();
  }
  CloseWhenComplete(shelf);
}

void InventoryObj::GlassUnlockClick() { Buy(GlassShelf()); }
void InventoryObj::DecoUnlockClick() { Buy(DecoShelf()); }

void InventoryObj::SoundClick() {
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayRandomClick();
}

void InventoryObj::CrossClick() { PanelSlide::Close(gameObject(), CrossBtn.get(), _MainPanel.get()); }

}  // namespace fp
