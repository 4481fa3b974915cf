#pragma once
// Physics2D: the world of 2D colliders. After each fixed step it tests every pair of live
// colliders of which at least one is a trigger (separating axes on their world polygons) and
// reports the contacts that began in this step, once per pair, to both objects. Callbacks run
// after the pass; colliders enabled or disabled inside them take effect at the next step.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace fp {

class Collider2D;

class Physics2D : public EngineSystem {
 public:
  explicit Physics2D(Engine&) {}
  int Order() const override { return 0; }
  void AfterFixedStep(Engine& engine) override;

  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  std::size_t colliderCount() const { return colliders_.size(); }
  // Whether two colliders overlap now (touching counts).
  static bool Overlap(const Collider2D& a, const Collider2D& b);
  // Colliders whose shape contains the world point.
  std::vector<Collider2D*> OverlapPoint(Vector2 world) const;

 private:
  using PairKey = std::pair<uint64_t, uint64_t>;
  std::vector<ObjectId> colliders_;
  std::set<PairKey> touching_;
};

}  // namespace fp
