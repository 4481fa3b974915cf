/*
 * Loads one fixed scene and exposes that action under the message name "LoadMe".
 */
#include "flow/LoadScene.h"

#include "platform/engine/Scenes.h"

namespace fp {

void LoadScene::LoadMe() { SceneManager::LoadScene(kBuildIndex); }

std::span<const MessageEntry> LoadScene::Messages() const {
  static constexpr MessageEntry table[] = {Message<&LoadScene::LoadMe>("LoadMe")};
  return table;
}

}  // namespace fp
