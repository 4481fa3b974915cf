#pragma once
// CoinsCheck: the coin wallet. The balance lives only in the preference store ("CoinBar");
// every operation reads it, computes and writes it back at once, so every wallet in every
// scene sees one balance. Adding plays the coin sound and a burst of flying coins; spending
// plays the spend sound and particles. The wallet never checks the balance: callers do, so
// an unchecked spend may leave it negative. The sums stop at the 32-bit limits instead of
// wrapping: earning never makes a balance smaller, spending never makes it larger.
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace fp {

class CoinsCheck : public MonoBehaviour {
 public:
  Ref<Text> CoinBarText;
  Ref<ParticleSystem> CoinRelease_Par;
  Vector3 startingPosition;
  Ref<Transform> parent;
  Ref<GameObject> coin;
  float randomDifference = 5;
  float waitInGenerate = 0.125f;
  int totalNumOfCoins = 0;
  static inline Ref<CoinsCheck> _instance;
  Ref<GameObject> tempCoins;

  void CoinsAdd(int num);
  void CoinRelease(int num);
  Routine InstentiateCoins();

  void Awake() override { _instance = this; }
  void OnEnable() override { ShowBalance(); }
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&CoinsCheck::CoinBarText, &CoinsCheck::CoinRelease_Par, &CoinsCheck::parent,
                        &CoinsCheck::coin, &CoinsCheck::tempCoins>();
  }

 private:
  void ShowBalance();
  static int Saturated(long long balance);
};

}  // namespace fp
