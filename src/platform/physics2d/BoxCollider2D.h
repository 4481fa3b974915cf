#pragma once
// BoxCollider2D: a box of `size` (local units) centred at `offset`, turned and scaled with its
// transform.
#include "platform/physics2d/Collider2D.h"

namespace fp {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};
  int WorldCorners(Vector2 out[4]) const override;
  std::string TypeName() const override { return "BoxCollider2D"; }
};

}  // namespace fp
