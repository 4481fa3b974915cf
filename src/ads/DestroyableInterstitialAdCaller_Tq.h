#pragma once
// DestroyableInterstitialAdCaller_Tq: an interstitial lock laid over a locked item's button (a
// child of it); its object name is its preference key. Its button calls
// CallInterstiatialAdForReward(). Only a second-network interstitial that closes opens it
// ("AdWatched"): TempUnlock until the scene loads again, PermanentUnlock for good (key = 1).
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class DestroyableInterstitialAdCaller_Tq : public MonoBehaviour {
 public:
  enum class InterstitialAdType { TempUnlock = 0, PermanentUnlock = 1 };
  InterstitialAdType interstitialAdType = InterstitialAdType::TempUnlock;

  void OnEnable() override;
  void CallInterstiatialAdForReward();
  void AdWatched();

  std::span<const MessageEntry> Messages() const override;
  std::string TypeName() const override { return "DestroyableInterstitialAdCaller_Tq"; }
};

}  // namespace fp
