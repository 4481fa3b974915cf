#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace fp {

// Animator: named bool parameters that a scene's animation logic reads. A scene can attach a
// callback that runs whenever a parameter changes (its "state machine").
class Animator : public Behaviour {
 public:
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  std::function<void(Animator&, const std::string&, bool)> onParameterChanged;
  float speed = 1;
  std::string TypeName() const override { return "Animator"; }

 private:
  std::vector<std::pair<std::string, bool>> bools_;
};

}  // namespace fp
