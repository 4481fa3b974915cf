/*
 * Holds the single game-state object and registers its reset during static initialization.
 */
#include "core/GameManager.h"

#include "platform/engine/EngineResets.h"

namespace fp {

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

// Assigns in place, so references from Instance() stay valid.
void GameManager::Reset() { Instance() = GameManager(); }

namespace {
const bool kRunReset = EngineResets::Add(&GameManager::Reset);
}  // namespace

}  // namespace fp
