#include "ads/AdsCaller_Tq.h"

#include <string>

#include "ads/AdGuard.h"
#include "platform/engine/Log.h"

namespace fp {

void AdsCaller_Tq::OnEnable() {
  AdGuard::Run("AdsCaller_Tq.OnEnable", [&] {
    if (!isSplash) CallingAdsThroughAssignIds(Adspref::JustStatic, false);
  });
}

void AdsCaller_Tq::CallingAdsThroughAssignIds(Adspref adspref, bool /*flag*/) {
  AdGuard::Run("AdsCaller_Tq.CallingAdsThroughAssignIds", [&] {
    // Hook for the request routing: until an ad network is started there is no interstitial,
    // so the request ends here and the player sees nothing.
    Log::Info("ads: interstitial requested (context " + std::to_string(static_cast<int>(adspref)) +
              "), none available");
  });
}

}  // namespace fp
