#include "menu/MainmenuObj.h"

#include "core/GameManager.h"
#include "platform/engine/Random.h"

namespace fp {

void MainmenuObj::Start() {
  GameManager::Instance().CustNmbr = Random::Range(0, GameManager::kCustomerCount);
  if (CharacterChanger* figure = _CharacterChanger.get()) figure->ChangeCharacter(GameManager::Instance().CustNmbr);
}

}  // namespace fp
