/*
 * Turns size and offset into four world-space corners by transforming each local corner; a 2 by 1
 * box without offset starts at (-1, -0.5).
 */
#include "platform/physics2d/BoxCollider2D.h"

#include "platform/engine/Transform.h"

namespace fp {

int BoxCollider2D::WorldCorners(Vector2 out[4]) const {
  const Affine2D m = transform().localToWorld();
  const Vector2 h = size / 2;
  out[0] = m.Apply({offset.x - h.x, offset.y - h.y});
  out[1] = m.Apply({offset.x + h.x, offset.y - h.y});
  out[2] = m.Apply({offset.x + h.x, offset.y + h.y});
  out[3] = m.Apply({offset.x - h.x, offset.y + h.y});
  return 4;
}

}  // namespace fp
