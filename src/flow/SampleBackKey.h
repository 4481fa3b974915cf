#pragma once
// SampleBackKey: on the about screen, the back key (Escape) goes back to the game the way its
// button does, through the scene's LoadScene.
#include "flow/LoadScene.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class SampleBackKey : public MonoBehaviour {
 public:
  Ref<LoadScene> loader;

  void Update() override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&SampleBackKey::loader>();
  }
  std::string TypeName() const override { return "SampleBackKey"; }
};

}  // namespace fp
