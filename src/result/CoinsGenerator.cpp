/*
 * Spawns coins one at a time with a pause before each, and stops early when a spawn yields
 * nothing.
 */
#include "result/CoinsGenerator.h"

#include "result/CoinSpawn.h"

namespace fp {

Routine CoinsGenerator::InstentiateCoins() {
  for (int i = 0; i < totalNumOfCoins; ++i) {
    co_await WaitForSeconds(waitInGenerate);
    GameObject* copy = CoinSpawn::SpawnOne(coin, parent, startingPosition, randomDifference, "CoinsGenerator");
    if (!copy) break;
    tempCoins = copy;
  }
}

}  // namespace fp
