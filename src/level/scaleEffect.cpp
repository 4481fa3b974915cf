/*
 * The scale at enabling is the large end: 1 with RangeEffect 0.05 swings to 0.95.
 */
#include "level/scaleEffect.h"

#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace fp {

void scaleEffect::OnEnable() {
  const Vector3 s = transform().localScale;
  Tweens::Scale(transform(), Vector3{s.x - RangeEffect, s.y - RangeEffect, 0}, _Time).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace fp
