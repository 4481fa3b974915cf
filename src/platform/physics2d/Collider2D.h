#pragma once
// Collider2D: a 2D shape that reports trigger contacts. Colliders follow their transforms;
// after each fixed step the physics world reports contacts that began in that step to the live
// behaviours of both objects (OnTriggerEnter2D), when at least one of the pair is a trigger.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace fp {

class Collider2D : public Behaviour {
 public:
  Vector2 offset;
  bool isTrigger = false;

  // The shape's corners in world space (a convex polygon, counter-clockwise).
  virtual int WorldCorners(Vector2 out[4]) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;
};

}  // namespace fp
