#pragma once
// SpinnerArrow: the wheel's pointer. It carries a trigger collider; each "Spinner"-tagged
// segment that begins touching it becomes the panel's AwardedObj, so the segment that arrived
// last when the wheel freezes is the prize. Contacts with anything else are ignored.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefFields.h"

namespace fp {

class SpinPopObj;

class SpinnerArrow : public MonoBehaviour {
 public:
  static constexpr const char* kSegmentTag = "Spinner";

  Ref<SpinPopObj> _SpinPopObj;

  void OnTriggerEnter2D(Collider2D& other) override;
  std::span<const RefField> RefFields() const override { return RefFieldList<&SpinnerArrow::_SpinPopObj>(); }
  std::string TypeName() const override { return "SpinnerArrow"; }
};

}  // namespace fp
