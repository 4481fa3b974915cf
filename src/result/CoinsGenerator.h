#pragma once
// CoinsGenerator: spawns `totalNumOfCoins` copies of its coin template once, the first time
// its object is shown. The copies are neither activated nor scaled: the template must be
// active and sized itself.
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace fp {

class CoinsGenerator : public MonoBehaviour {
 public:
  Vector3 startingPosition;
  Ref<Transform> parent;
  Ref<GameObject> coin;
  float randomDifference = 5;
  float waitInGenerate = 0.125f;
  int totalNumOfCoins = 0;
  Ref<GameObject> tempCoins;

  Routine InstentiateCoins();
  void Start() override { StartCoroutine(InstentiateCoins()); }
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&CoinsGenerator::parent, &CoinsGenerator::coin, &CoinsGenerator::tempCoins>();
  }
};

}  // namespace fp
