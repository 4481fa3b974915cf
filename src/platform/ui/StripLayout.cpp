/*
 * Each frame turns pointer movement into a scroll offset, then positions the row from it. Drag
 * clamps against the overflow_ that the last Place measured, so a change of children or width
 * reaches dragging one frame later; Place then clamps the offset again.
 */
#include "platform/ui/StripLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventSystem.h"

namespace fp {

void StripLayout::Update() {
  Drag();
  Place();
}

void StripLayout::Drag() {
  RectTransform* rt = gameObject().rectTransform();
  if (!rt) return;
  // Screen pixels to the strip's reference pixels.
  const Vector2 scale = rt->lossyScale();
  const float toRef = scale.x != 0 ? 1.0f / (scale.x * Camera::pixelsPerUnit()) : 1.0f;
  const Vector3 pointer = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    tracking_ = rt->ContainsWorldPoint(Camera::ScreenToWorldPoint(pointer).xy());
    dragging_ = false;
    startX_ = lastX_ = pointer.x;
  }
  if (tracking_ && Input::GetMouseButton(0)) {
    if (!dragging_ && std::fabs(pointer.x - startX_) * toRef >= dragThreshold && overflow_ > 0) {
      dragging_ = true;
      EventSystem::current().CancelPress();  // a scroll is no click
    }
    // lastX_ follows the pointer even before the threshold is reached, so the row starts with this
    // frame's movement and does not jump by the whole distance.
    if (dragging_) scroll_ = std::clamp(scroll_ - (pointer.x - lastX_) * toRef, 0.0f, overflow_);
    lastX_ = pointer.x;
  }
  if (Input::GetMouseButtonUp(0)) tracking_ = dragging_ = false;
}

void StripLayout::Place() {
  RectTransform* rt = gameObject().rectTransform();
  if (!rt) return;
  std::vector<RectTransform*> row;
  float total = 0;
  for (Transform* child : transform().children()) {
    RectTransform* c = child->gameObject().rectTransform();
    if (!c || !child->gameObject().activeSelf()) continue;
    if (&child->gameObject() == moreLeft.get() || &child->gameObject() == moreRight.get()) continue;
    row.push_back(c);
    total += c->sizeDelta.x;
  }
  if (!row.empty()) total += spacing * static_cast<float>(row.size() - 1);
  const float width = rt->rect().width;
  overflow_ = std::max(0.0f, total + 2 * padding - width);
  scroll_ = std::clamp(scroll_, 0.0f, overflow_);
  // x is the left edge of the next child. With width 400, padding 40 and two 200-wide children 30
  // apart, total is 430, overflow_ is 110 and the row starts at -160 unscrolled.
  float x = overflow_ > 0 ? -width / 2 + padding - scroll_ : -total / 2;
  for (RectTransform* c : row) {
    const Vector2 at = c->anchoredPosition();
    c->set_anchoredPosition({x + c->sizeDelta.x / 2, at.y});
    x += c->sizeDelta.x + spacing;
  }
  if (moreLeft) moreLeft->SetActive(scroll_ > 0.5f);
  if (moreRight) moreRight->SetActive(scroll_ < overflow_ - 0.5f);
}

}  // namespace fp
