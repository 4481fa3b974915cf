#pragma once
// StripLayout: lays out the active children of its rect in one row, `spacing` apart. A row
// that fits is centred; a longer one starts `padding` in from the left edge and scrolls: a
// horizontal drag that starts inside the rect moves the row (clamped to its ends) and takes
// the press from the button under it. `moreLeft` / `moreRight` are shown while part of the
// row lies beyond that edge, so the player sees there is more (they may be children of the
// strip: they are not laid out).
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefFields.h"

namespace fp {

class StripLayout : public MonoBehaviour {
 public:
  float spacing = 30;
  float padding = 40;
  float dragThreshold = 24;  // reference pixels a press moves before it scrolls
  Ref<GameObject> moreLeft, moreRight;

  float scroll() const { return scroll_; }  // how far the row is moved left, >= 0
  float overflow() const { return overflow_; }  // the most it can move

  void Update() override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&StripLayout::moreLeft, &StripLayout::moreRight>();
  }
  std::string TypeName() const override { return "StripLayout"; }

 private:
  void Drag();
  void Place();
  float scroll_ = 0;
  float overflow_ = 0;
  bool tracking_ = false;
  bool dragging_ = false;
  float lastX_ = 0;
  float startX_ = 0;
};

}  // namespace fp
