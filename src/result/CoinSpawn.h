#pragma once
// CoinSpawn: the spawn settings shared by the coin burst of the wallet and the coin
// generator: where copies of the coin template appear and how often.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace fp {

struct CoinSpawn {
  // One copy of `coin` under `parent` at a random offset of `startingPosition`; null (with a
  // logged error) when the template or the parent is missing.
  static GameObject* SpawnOne(const Ref<GameObject>& coin, const Ref<Transform>& parent, Vector3 startingPosition,
                              float randomDifference, const char* owner);
};

}  // namespace fp
