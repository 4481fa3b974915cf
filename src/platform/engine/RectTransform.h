#pragma once
// RectTransform: the transform of a UI object. Adds anchors (fractions of the parent rect),
// a pivot, a size and the anchored position (the pivot's offset from the anchor point).
// Units are reference pixels; the canvas's scale maps them to world units.
#include "platform/engine/Transform.h"

namespace fp {

class RectTransform final : public Transform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  Vector2 anchoredPosition() const;
  void set_anchoredPosition(Vector2 p);
  // The rect in local space, relative to the pivot (x, y: lower-left corner).
  Rect rect() const;
  // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector2 out[4]) const;
  // Whether a world point lies inside the rect (rotation and scale included).
  bool ContainsWorldPoint(Vector2 world) const;

  std::string TypeName() const override { return "RectTransform"; }

 private:
  friend class GameObject;
  RectTransform() = default;
  RectTransform(const RectTransform&) = default;
  Vector2 AnchorReference() const;
};

}  // namespace fp
