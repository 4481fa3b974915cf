#include "core/GameManager.h"

namespace fp {

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

}  // namespace fp
