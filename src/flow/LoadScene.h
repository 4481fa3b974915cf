#pragma once
// LoadScene: a button action that loads the scene at build index 1 (the main scene).
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class LoadScene : public MonoBehaviour {
 public:
  static constexpr int kBuildIndex = 1;
  void LoadMe();
  std::span<const MessageEntry> Messages() const override;
  std::string TypeName() const override { return "LoadScene"; }
};

}  // namespace fp
