#pragma once
// MoveCoins: on a flying coin. Once the coin is first shown it rests 1 s, then flies towards
// `target` at `speed` world units per second and destroys itself 0.75 s later, arrived or not.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace fp {

class MoveCoins : public MonoBehaviour {
 public:
  float speed = 10;
  Ref<Transform> target;
  bool startMove = false;

  Routine WaitingToMove();
  void Start() override { StartCoroutine(WaitingToMove()); }
  void Update() override;
  std::span<const RefField> RefFields() const override { return RefFieldList<&MoveCoins::target>(); }
};

}  // namespace fp
