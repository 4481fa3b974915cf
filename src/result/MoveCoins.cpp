/*
 * Holds a coin still until its coroutine sets a flag, after which each frame steps it towards the
 * target without overshooting it.
 */
#include "result/MoveCoins.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace fp {

Routine MoveCoins::WaitingToMove() {
  co_await WaitForSeconds(1);
  startMove = true;
  Destroy(gameObject(), 0.75f);
}

void MoveCoins::Update() {
  if (!startMove) return;
  Transform* to = target.get();
  if (!to) return;
  transform().SetPosition(Vector3::MoveTowards(transform().position(), to->position(), speed * Time::deltaTime()));
}

}  // namespace fp
