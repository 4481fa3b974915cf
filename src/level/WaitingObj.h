#pragma once
// WaitingObj: the idle overlay. It counts idle seconds in `val` every fixed step; after 12 s
// its image darkens towards half-transparent black and its first child (a hint) shows. A
// pointer press clears it at once and the count starts again.
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class WaitingObj : public MonoBehaviour {
 public:
  static constexpr float kIdleSeconds = 12;

  float val = 0;

  void OnEnable() override { val = 0; }
  void FixedUpdate() override;
  void Update() override;
  std::string TypeName() const override { return "WaitingObj"; }

 private:
  void ShowHint(bool on);
};

}  // namespace fp
