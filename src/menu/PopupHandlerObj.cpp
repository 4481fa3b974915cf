/*
 * Opens the menu's panels through one shared routine and pays the video reward into the coin
 * wallet.
 */
#include "menu/PopupHandlerObj.h"

#include <string>

#include "core/SoundManagerObj.h"
#include "platform/engine/Log.h"
#include "result/CoinsCheck.h"

namespace fp {

// The text in what serves only the log, to tell which panel reference is empty.
void PopupHandlerObj::Open(const Ref<GameObject>& panel, const char* what) {
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayRandomClick();
  // Switched on first, so the backdrop is already active when the panel's enable handler runs.
  if (GameObject* backdrop = _MainPanel.get()) backdrop->SetActive(true);
  if (GameObject* p = panel.get()) {
    p->SetActive(true);
  } else {
    Log::Error(std::string("PopupHandlerObj: no panel in ") + what + "; nothing opens");
  }
}

void PopupHandlerObj::CoinAddOnVideo() {
  if (CoinsCheck* wallet = CoinsCheck::_instance.get()) {
    wallet->CoinsAdd(kVideoCoins);
  } else {
    Log::Error("PopupHandlerObj: no coin wallet in the scene; the video's 20 coins are not paid");
  }
}

}  // namespace fp
