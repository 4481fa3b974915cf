#pragma once
// HandObj: the press hand. Every frame: the idle hint timer, then the press (pointer down),
// the hold (drives the hand down; at the bottom each held frame counts towards failing the
// level: the 31st fails it) and the release (back up to the rest height; after a fail the
// hand stays where it stopped).
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class HandObj : public MonoBehaviour {
 public:
  static constexpr float kRestY = 3.94f;
  static constexpr float kBottomY = -0.05f;
  static constexpr int kFailFrames = 30;  // more held frames at the bottom than this fail

  Ref<GameObject> GameOverPop;
  Ref<GameObject> Indi, HandIndi;
  float IndiVal = 0;
  static inline bool IndiBool = false;

  void Update() override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&HandObj::GameOverPop, &HandObj::Indi, &HandObj::HandIndi>();
  }
  std::string TypeName() const override { return "HandObj"; }

 private:
  void ShowHint(bool on);
};

}  // namespace fp
