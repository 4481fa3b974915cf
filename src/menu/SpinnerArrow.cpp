/*
 * Turns trigger entries on the pointer into the panel's pending prize, each tagged segment
 * overwriting the one before it.
 */
#include "menu/SpinnerArrow.h"

#include "menu/SpinPopObj.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/Collider2D.h"

namespace fp {

void SpinnerArrow::OnTriggerEnter2D(Collider2D& other) {
  GameObject& segment = other.gameObject();
  if (segment.tag != kSegmentTag) return;
  if (SpinPopObj* panel = _SpinPopObj.get()) panel->AwardedObj = &segment;
}

}  // namespace fp
