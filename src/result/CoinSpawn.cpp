/*
 * Clones a coin template under a parent and scatters the copy around a starting point.
 */
#include "result/CoinSpawn.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace fp {

GameObject* CoinSpawn::SpawnOne(const Ref<GameObject>& coin, const Ref<Transform>& parent, Vector3 startingPosition,
                                float randomDifference, const char* owner) {
  GameObject* templ = coin.get();
  Transform* under = parent.get();
  if (!templ || !under) {
    Log::Error(std::string(owner) + ": no coin template or parent; coin not spawned");
    return nullptr;
  }
  GameObject& copy = Instantiate(*templ, under);
  const float dx = Random::Range(-randomDifference, randomDifference);
  const float dy = Random::Range(-randomDifference, randomDifference);
  // Each axis gets its own offset: with x 100 and randomDifference 20 the copy lands between 80
  // and 120. The z of startingPosition is not used.
  copy.transform().localPosition = {startingPosition.x + dx, startingPosition.y + dy, 0};
  return &copy;
}

}  // namespace fp
