/*
 * Keeps the object tree and derives world placement from it. Only local values are stored; world
 * values are worked out on request by walking the parent links, so a deeper tree costs more per
 * call. Links run both ways: a parented transform sits in its parent's child list, while one
 * without a parent is listed by its scene. Rectangles build on this, taking size and anchor point
 * from the parent's rectangle.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

namespace fp {

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform child out of bounds: " + std::to_string(index) + " of " + name());
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

// Descends one name per step and takes the first child that matches, without trying a later one of
// the same name if the rest of the path fails. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : at->children_) {
      if (c->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  std::vector<Transform*> roots;
  if (parent_) {
    list = &parent_->children_;
  } else {
    for (GameObject* g : gameObject().scene().rootObjects()) roots.push_back(&g->transform());
    list = &roots;
  }
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? -1 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    Scene& s = gameObject().scene();
    s.RemoveRoot(gameObject());
    s.AddRoot(gameObject(), index);
    return;
  }
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  // The index counts in the list after removal: in A, B, C, moving A to 1 gives B, A, C. Clamping
  // lets SetAsLastSibling pass a huge number.
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // IsChildOf counts the transform itself, so this also rejects self-parenting; a loop would make
  // walks up the parents endless.
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("Cannot parent " + name() + " under its own child " + newParent->name());
    return;
  }
  GameObject& go = gameObject();
  if (newParent && &newParent->gameObject().scene() != &go.scene()) {
    Log::Error("Cannot parent " + name() + " under an object of another scene");
    return;
  }
  const bool wasActive = go.activeInHierarchy();
  // World values must be read before relinking, since they are computed through parent_.
  const Vector3 worldPos = position();
  const float worldRot = worldRotationZ();
  const Vector2 worldScale = lossyScale();

  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
  } else {
    go.scene().RemoveRoot(go);
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    go.scene().AddRoot(go);
  }

  if (worldPositionStays) {
    SetPosition(worldPos);
    const float parentRot = parent_ ? parent_->worldRotationZ() : 0.0f;
    // World 90 under a parent turned 30 leaves 60 local.
    localEulerAngles.z = worldRot - parentRot;
    const Vector2 ps = parent_ ? parent_->lossyScale() : Vector2{1, 1};
    // A parent scale of 0 cannot be divided out, so the world scale is stored as it is.
    localScale.x = ps.x != 0 ? worldScale.x / ps.x : worldScale.x;
    localScale.y = ps.y != 0 ? worldScale.y / ps.y : worldScale.y;
  }
  Lifecycle::HierarchyChanged(go, wasActive);
}

Affine2D Transform::localMatrix() const {
  return Affine2D::TRS(localPosition.xy(), localEulerAngles.z, {localScale.x, localScale.y});
}

Affine2D Transform::localToWorld() const {
  Affine2D m = localMatrix();
  // Parents multiply from the left, so a point passes through the innermost matrix first.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Vector3 Transform::position() const {
  float z = localPosition.z;
  for (const Transform* p = parent_; p; p = p->parent_) z += p->localPosition.z;
  const Vector2 xy = localToWorld().Apply({0, 0});
  return {xy.x, xy.y, z};
}

// z skips the matrix: world 5 under parents adding up to 3 is stored as 2.
void Transform::SetPosition(Vector3 world) {
  float parentZ = 0;
  for (const Transform* p = parent_; p; p = p->parent_) parentZ += p->localPosition.z;
  const Vector2 local = parent_ ? parent_->localToWorld().Inverse().Apply(world.xy()) : world.xy();
  localPosition = {local.x, local.y, world.z - parentZ};
}

float Transform::worldRotationZ() const {
  float r = 0;
  for (const Transform* t = this; t; t = t->parent_) r += t->localEulerAngles.z;
  return r;
}

Vector2 Transform::lossyScale() const {
  Vector2 s{1, 1};
  for (const Transform* t = this; t; t = t->parent_) {
    s.x *= t->localScale.x;
    s.y *= t->localScale.y;
  }
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector2 xy = localToWorld().Apply(local.xy());
  return {xy.x, xy.y, position().z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector2 xy = localToWorld().Inverse().Apply(world.xy());
  return {xy.x, xy.y, world.z - position().z};
}

// RectTransform ----------------------------------------------------------------------------

namespace {
const RectTransform* ParentRect(const Transform& t) { return dynamic_cast<const RectTransform*>(t.parent()); }
}  // namespace

// Anchors span a share of the parent and sizeDelta is added: anchors 0 to 1, parent width 200 and
// sizeDelta -20 give width 180, and pivot 0.5 puts x at -90. Without a parent rectangle the size
// is sizeDelta alone.
Rect RectTransform::rect() const {
  Vector2 size = sizeDelta;
  if (const RectTransform* p = ParentRect(*this)) {
    const Rect pr = p->rect();
    size.x += (anchorMax.x - anchorMin.x) * pr.width;
    size.y += (anchorMax.y - anchorMin.y) * pr.height;
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The point, in the parent's local space, that anchoredPosition is measured from: with parent x
// -100 and width 200, anchors 0.5 to 1 span 0 to 100, and pivot 0.5 picks 50.
Vector2 RectTransform::AnchorReference() const {
  const RectTransform* p = ParentRect(*this);
  if (!p) return {0, 0};
  const Rect pr = p->rect();
  const Vector2 aMin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
  const Vector2 aMax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
  return {aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
}

// Derived from localPosition, so it can shift when the anchors, the pivot or the parent's size
// change.
Vector2 RectTransform::anchoredPosition() const { return localPosition.xy() - AnchorReference(); }

void RectTransform::set_anchoredPosition(Vector2 p) {
  const Vector2 local = AnchorReference() + p;
  localPosition.x = local.x;
  localPosition.y = local.y;
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
  const Rect r = rect();
  const Affine2D m = localToWorld();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.height});
  out[2] = m.Apply({r.x + r.width, r.y + r.height});
  out[3] = m.Apply({r.x + r.width, r.y});
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
  const Affine2D m = localToWorld();
  // A rectangle scaled to nothing covers no point (its inverse would be the identity).
  if (m.a * m.d - m.b * m.c == 0.0f) return false;
  // Testing in local space handles a turned rectangle too.
  const Vector2 local = m.Inverse().Apply(world);
  return rect().Contains(local);
}

}  // namespace fp
