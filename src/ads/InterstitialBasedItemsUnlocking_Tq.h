#pragma once
// InterstitialBasedItemsUnlocking_Tq: the interstitial-for-reward dispatcher. An interstitial
// lock sets callBackObjectForInter to itself and asks for an interstitial; when a second-network
// interstitial closes, that object receives "AdWatched".
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class InterstitialBasedItemsUnlocking_Tq : public MonoBehaviour {
 public:
  static constexpr const char* kAdWatched = "AdWatched";
  static inline Ref<InterstitialBasedItemsUnlocking_Tq> instance;
  // The interstitial lock waiting for "AdWatched".
  static inline Ref<GameObject> callBackObjectForInter;

  std::string TypeName() const override { return "InterstitialBasedItemsUnlocking_Tq"; }
};

}  // namespace fp
