#include "platform/engine/EngineResets.h"

#include <vector>

namespace fp {
namespace {
// Filled during static initialisation, only read afterwards.
std::vector<EngineResets::Hook>& Hooks() {
  static std::vector<EngineResets::Hook> hooks;
  return hooks;
}
}  // namespace

bool EngineResets::Add(Hook hook) {
  if (hook) Hooks().push_back(hook);
  return true;
}

void EngineResets::RunAll() {
  for (Hook h : Hooks()) h();
}

}  // namespace fp
