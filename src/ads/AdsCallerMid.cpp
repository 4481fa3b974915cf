#include "ads/AdsCallerMid.h"

#include <string>

#include "ads/AdGuard.h"
#include "platform/engine/Log.h"

namespace fp {

void AdsCallerMid::AdCalManual() {
  AdGuard::Run("AdsCallerMid.AdCalManual", [&] { CallingAdsThroughAssignIds(Adspref::Ingame, false); });
}

void AdsCallerMid::CallingAdsThroughAssignIds(Adspref adspref, bool /*flag*/) {
  AdGuard::Run("AdsCallerMid.CallingAdsThroughAssignIds", [&] {
    // Hook for the request routing: no ad network is started yet, so nothing is shown.
    Log::Info("ads: interstitial requested (context " + std::to_string(static_cast<int>(adspref)) +
              "), none available");
  });
}

}  // namespace fp
