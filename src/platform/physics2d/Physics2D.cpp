/*
 * Finds colliders whose convex outlines overlap after a fixed step and tells both objects about
 * contacts that the step before did not have. Colliders are held as ids and resolved at each use,
 * not kept as pointers. The pass takes a snapshot of the live outlines, tests the eligible pairs
 * for a separating axis, and stores the touching pairs for the next step before it runs any
 * callback.
 */
#include "platform/physics2d/Physics2D.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/physics2d/Collider2D.h"

namespace fp {
namespace {

// Slot 2 with generation 5 gives 0x200000005, so a slot reused under another generation does not
// pass for the old contact.
uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.slot) << 32) | id.generation; }

struct Poly {
  Vector2 p[4];
  int n = 0;
};

Poly WorldPoly(const Collider2D& c) {
  Poly poly;
  poly.n = c.WorldCorners(poly.p);
  return poly;
}

void Project(const Poly& poly, Vector2 axis, float& lo, float& hi) {
  lo = std::numeric_limits<float>::max();
  hi = std::numeric_limits<float>::lowest();
  for (int i = 0; i < poly.n; ++i) {
    const float d = Vector2::Dot(poly.p[i], axis);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
}

// Tries the normal of each edge as an axis; a gap between the two projected ranges proves the
// shapes apart. Ranges that only touch, such as 0..1 and 1..2, leave no gap and count as overlap.
bool Separated(const Poly& a, const Poly& b, const Poly& edges) {
  for (int i = 0; i < edges.n; ++i) {
    const Vector2 e = edges.p[(i + 1) % edges.n] - edges.p[i];
    const Vector2 axis{-e.y, e.x};
    if (axis.x == 0 && axis.y == 0) continue;
    float alo, ahi, blo, bhi;
    Project(a, axis, alo, ahi);
    Project(b, axis, blo, bhi);
    if (ahi < blo || bhi < alo) return true;
  }
  return false;
}

bool PolysOverlap(const Poly& a, const Poly& b) { return !Separated(a, b, a) && !Separated(a, b, b); }

// The point becomes a polygon of one corner, which has no edges to offer, so only the outline's
// axes are tested. A point on the border counts as inside.
bool ContainsPoint(const Poly& poly, Vector2 p) {
  Poly pt;
  pt.p[0] = p;
  pt.n = 1;
  return !Separated(poly, pt, poly);
}

// Receivers are collected before the first call because a callback may change the component list.
// Each one, and the other collider, is checked again right before its call.
void Notify(Collider2D& self, Collider2D& other) {
  Ref<Collider2D> otherRef(other);
  std::vector<Ref<Behaviour>> receivers;
  for (const auto& c : self.gameObject().components()) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) receivers.emplace_back(*b);
  }
  for (const Ref<Behaviour>& r : receivers) {
    Behaviour* b = r.get();
    Collider2D* o = otherRef.get();
    if (!b || !o || !b->isActiveAndEnabled()) continue;
    Engine::Guard(*b, "OnTriggerEnter2D", [&] { b->OnTriggerEnter2D(*o); });
  }
}

}  // namespace

void Physics2D::Register(Collider2D& c) {
  if (std::find(colliders_.begin(), colliders_.end(), c.id()) == colliders_.end()) colliders_.push_back(c.id());
}

void Physics2D::Unregister(Collider2D& c) { std::erase(colliders_, c.id()); }

bool Physics2D::Overlap(const Collider2D& a, const Collider2D& b) { return PolysOverlap(WorldPoly(a), WorldPoly(b)); }

std::vector<Collider2D*> Physics2D::OverlapPoint(Vector2 world) const {
  std::vector<Collider2D*> out;
  for (ObjectId id : colliders_) {
    auto* c = static_cast<Collider2D*>(Object::Resolve(id));
    if (c && c->isActiveAndEnabled() && ContainsPoint(WorldPoly(*c), world)) out.push_back(c);
  }
  return out;
}

void Physics2D::AfterFixedStep(Engine&) {
  struct Entry {
    Collider2D* c;
    Poly poly;
  };
  std::vector<Entry> live;
  live.reserve(colliders_.size());
  // Must run first: the loop below uses each resolved pointer without a null check.
  std::erase_if(colliders_, [](ObjectId id) { return Object::Resolve(id) == nullptr; });
  for (ObjectId id : colliders_) {
    auto* c = static_cast<Collider2D*>(Object::Resolve(id));
    if (c->isActiveAndEnabled()) live.push_back({c, WorldPoly(*c)});
  }

  std::set<PairKey> now;
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> began;
  for (std::size_t i = 0; i < live.size(); ++i) {
    for (std::size_t j = i + 1; j < live.size(); ++j) {
      Collider2D* a = live[i].c;
      Collider2D* b = live[j].c;
      if (!a->isTrigger && !b->isTrigger) continue;
      if (&a->gameObject() == &b->gameObject()) continue;
      if (!PolysOverlap(live[i].poly, live[j].poly)) continue;
      const uint64_t ka = Key(a->id()), kb = Key(b->id());
      // Smaller key first, so a pair matches its entry from the last step whatever order the list
      // has now.
      const PairKey key = ka < kb ? PairKey{ka, kb} : PairKey{kb, ka};
      now.insert(key);
      if (!touching_.contains(key)) began.emplace_back(*a, *b);
    }
  }
  touching_ = std::move(now);
  // Report after the pass, so callbacks see a consistent world.
  for (auto& [ra, rb] : began) {
    if (ra && rb) Notify(*ra, *rb);
    // Tested again because the callbacks just run may have destroyed either collider.
    if (ra && rb) Notify(*rb, *ra);
  }
}

}  // namespace fp
