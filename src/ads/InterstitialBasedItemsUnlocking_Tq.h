#pragma once
// InterstitialBasedItemsUnlocking_Tq: the interstitial-for-reward dispatcher. An interstitial
// lock sets callBackObjectForInter to itself and calls CallAdToUnockItem(); when a
// second-network interstitial closes, that object receives "AdWatched". The request needs a
// network; whatever the probe finds, family mode without remote "showAds" asks the second
// network only, otherwise the mediation SDK first ("Requested", "IronSourceShow" /
// "IronSourceFailed", then "AdmobShow" / "AdmobFailed").
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class InterstitialBasedItemsUnlocking_Tq : public MonoBehaviour {
 public:
  static constexpr const char* kAdWatched = "AdWatched";
  // Set on creation when empty.
  static inline Ref<InterstitialBasedItemsUnlocking_Tq> instance;
  // The interstitial lock waiting for "AdWatched".
  static inline Ref<GameObject> callBackObjectForInter;

  void Awake() override;
  void CallAdToUnockItem();
  void InternetResponce(bool resp, int pingTime);
  void ApplovinAd();
  std::string TypeName() const override { return "InterstitialBasedItemsUnlocking_Tq"; }
};

}  // namespace fp
