#pragma once
// Transform: position, rotation and scale of an object, local to its parent, and its place
// in the hierarchy (parent, ordered children). 2D: world transforms combine the z rotation and
// x/y scale of each parent; z positions add up for depth.
//
//   localPosition / localEulerAngles / localScale   the local values (degrees)
//   position() / SetPosition()                      world position
//   SetParent(parent, worldPositionStays)           reparent (null: to the scene root)
//   GetChild(i), childCount(), Find("a/b")         children by index or path of names
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace fp {

class Transform : public Component {
 public:
  Vector3 localPosition;
  Vector3 localEulerAngles;
  Vector3 localScale = Vector3::one();

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const Transform& other) const;

  // Local-to-world affine transform of x/y (z rotation, x/y scale, translation).
  Affine2D localToWorld() const;
  Vector3 position() const;
  void SetPosition(Vector3 world);
  float worldRotationZ() const;
  Vector2 lossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // Local matrix of this transform alone. A RectTransform adds its pivot offset rules here.
  virtual Affine2D localMatrix() const;

  std::string TypeName() const override { return "Transform"; }

 protected:
  Transform() = default;
  Transform(const Transform& o)
      : Component(o), localPosition(o.localPosition), localEulerAngles(o.localEulerAngles), localScale(o.localScale) {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Lifecycle;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace fp
