/*
 * Stores named bools in a list searched linearly, and tells the callback of a change only after
 * storing it.
 */
#include "platform/engine/Animator.h"

namespace fp {

void Animator::SetBool(const std::string& n, bool value) {
  for (auto& [k, v] : bools_) {
    if (k == n) {
      if (v == value) return;
      v = value;
      if (onParameterChanged) onParameterChanged(*this, n, value);
      return;
    }
  }
  // A first set notifies even for false, the value GetBool already gave.
  bools_.emplace_back(n, value);
  if (onParameterChanged) onParameterChanged(*this, n, value);
}

bool Animator::GetBool(const std::string& n) const {
  for (const auto& [k, v] : bools_) {
    if (k == n) return v;
  }
  return false;
}

}  // namespace fp
