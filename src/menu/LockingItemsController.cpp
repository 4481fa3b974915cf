#include "menu/LockingItemsController.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include "core/NameKey.h"
#include "core/PrefKeys.h"
#include "core/SoundManagerObj.h"
#include "platform/device/Device.h"
#include "platform/device/Handheld.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefTransaction.h"
#include "platform/ui/EventSystem.h"
#include "result/CoinsCheck.h"

namespace fp {
namespace {

int Balance() { return PlayerPrefs::GetInt(PrefKeys::CoinBar); }

void Spend(int coins) {
  if (CoinsCheck* wallet = CoinsCheck::_instance.get()) {
    wallet->CoinRelease(coins);
  } else {
    // Without the wallet's effects the balance still has to move with the purchase.
    Log::Warning("LockingItemsController: no coin wallet in the scene; spending " + std::to_string(coins) + " silently");
    PlayerPrefs::SetInt(PrefKeys::CoinBar, Balance() - coins);
  }
}

// The price printed on a coin lock's label (its first child's text), as a decimal integer.
int PriceOf(GameObject& overlay) {
  if (overlay.transform().childCount() == 0) throw std::runtime_error(overlay.name + " has no price label");
  const Text* label = overlay.transform().GetChild(0)->gameObject().GetComponent<Text>();
  if (!label) throw std::runtime_error(overlay.name + "'s first child has no text");
  const std::string& s = label->text;
  int price = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), price);
  if (error != std::errc() || end != s.data() + s.size()) {
    throw std::runtime_error(overlay.name + "'s price \"" + s + "\" is not a decimal integer");
  }
  return price;
}

}  // namespace

void LockingItemsController::Start() {
  ShowBackground();  // 1
  if (PlayerPrefs::GetInt(PrefKeys::BgAmount) == 0) PlayerPrefs::SetInt(PrefKeys::BgAmount, kFirstBgPrice);  // 2
  if (PlayerPrefs::GetInt(PrefKeys::BgSp) == 0) PlayerPrefs::SetInt(PrefKeys::BgSp, 1);
  const int price = PlayerPrefs::GetInt(PrefKeys::BgAmount);  // 3
  if (Text* label = BgCoinText.get()) label->text = std::to_string(price);
  if (price >= kFreeBgFrom && BgCoin) BgCoin->SetActive(false);
  for (const auto* locks : {&On_Coins_Lock, &OnVideo_Lock}) {  // 4
    for (const Ref<GameObject>& lock : *locks) {
      if (GameObject* overlay = lock.get(); overlay && NameKey::IsUnlocked(NameKey::Of(*overlay))) Open(*overlay);
    }
  }
  if (Balance() < price && BgBtn) BgBtn->interactable = false;  // 5
}

void LockingItemsController::ShowBackground() {
  const int shown = PlayerPrefs::GetInt(PrefKeys::BgSp);
  if (shown < 0 || shown >= static_cast<int>(BgSps.size())) {
    Log::Error("LockingItemsController: saved \"BgSp\" = " + std::to_string(shown) + " is outside the " +
               std::to_string(BgSps.size()) + " backgrounds; the picture stays");
    return;
  }
  if (Image* image = BgImg.get()) image->sprite = BgSps[static_cast<std::size_t>(shown)];
}

void LockingItemsController::Bg_Click() {
  const int count = static_cast<int>(BgSps.size());
  const int price = PlayerPrefs::GetInt(PrefKeys::BgAmount);
  auto next = [count] {
    const int n = PlayerPrefs::GetInt(PrefKeys::BgSp) + 1;
    PlayerPrefs::SetInt(PrefKeys::BgSp, n < count ? n : 0);
  };
  if (price < kFreeBgFrom) {
    if (Balance() < price) return;
    PrefTransaction change(PlayerPrefs::Current());  // coins, picture and price land together
    Spend(price);
    next();
    ShowBackground();
    PlayerPrefs::SetInt(PrefKeys::BgAmount, price + kBgPriceStep);
    if (Text* label = BgCoinText.get()) label->text = std::to_string(price + kBgPriceStep);
    if (price + kBgPriceStep >= kFreeBgFrom && BgCoin) BgCoin->SetActive(false);
    return;
  }
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayRandomClick();
  if (BgCoin) BgCoin->SetActive(false);
  next();
  ShowBackground();
}

void LockingItemsController::CoinLock_Click() {
  GameObject* pressed = EventSystem::current().currentSelectedGameObject();
  if (!pressed) {
    Log::Error("LockingItemsController: CoinLock_Click without a pressed lock");
    return;
  }
  currBtn = pressed;
  Obj_OnCoin = pressed;
  try {
    coinNeeds = PriceOf(*pressed);
  } catch (const std::exception& e) {
    // A lock without a readable price cannot be bought; nothing is spent.
    Log::Error(std::string("Exception Occour ") + e.what());
    return;
  }
  Unlock_Procedure_Coins();
}

void LockingItemsController::Unlock_Procedure_Coins() {
  try {
    if (Balance() < coinNeeds) {
      Device::current().ShowToast("Not Enough Coins", ToastLength::Long);
      if (PlayerPrefs::GetInt(PrefKeys::VibrationPref) == 0) Handheld::Vibrate();
      return;
    }
    GameObject* overlay = Obj_OnCoin.get();
    if (!overlay) throw std::runtime_error("no coin lock is being bought");
    PrefTransaction purchase(PlayerPrefs::Current());  // the unlock and its price land together
    NameKey::Unlock(NameKey::Of(*overlay));
    Spend(coinNeeds);
    Open(*overlay);
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception Occour ") + e.what());
  }
}

void LockingItemsController::VideoUnlocking(GameObject& Obj) {
  NameKey::Unlock(NameKey::Of(Obj));
  Open(Obj);
}

void LockingItemsController::Open(GameObject& overlay) {
  overlay.SetActive(false);
  Transform* parent = overlay.transform().parent();
  Button* item = parent ? parent->gameObject().GetComponent<Button>() : nullptr;
  if (item) {
    item->interactable = true;
  } else {
    Log::Warning("LockingItemsController: lock " + overlay.name + " has no item button above it");
  }
}

void LockingItemsController::CollectAssets(std::vector<std::string>& out) const {
  for (const Sprite& s : BgSps) {
    if (s && !s.data()->texture) out.push_back(s.name());
  }
}

}  // namespace fp
