/*
 * Loops a strip of icons upward while enabled; OnDisable kills the tween before resetting y, so
 * the next OnEnable starts from the bottom.
 */
#include "level/IconsObj.h"

#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"

namespace fp {

void IconsObj::OnEnable() {
  if (!_Icons) return;
  Tweens::AnchorPosY(*_Icons, kTopY, Random::Range(10.0f, 40.0f))
      .SetSpeedBased()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart);
}

void IconsObj::OnDisable() {
  if (!_Icons) return;
  Tweens::Kill(*_Icons);
  _Icons->set_anchoredPosition({_Icons->anchoredPosition().x, kBottomY});
}

}  // namespace fp
