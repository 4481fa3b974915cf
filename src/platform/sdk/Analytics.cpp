/*
 * Looks up the current engine's sinks on each call; without an engine, a static all-null set keeps
 * the reference valid.
 */
#include "platform/sdk/Analytics.h"

#include "platform/engine/Engine.h"

namespace fp {

Analytics::Analytics(fp::Engine&) {}

const AnalyticsSinks& Analytics::Installed() {
  static constexpr AnalyticsSinks kNone;
  fp::Engine* engine = fp::Engine::TryCurrent();
  return engine ? engine->System<Analytics>().sinks() : kNone;
}

}  // namespace fp
