/*
 * Loads a scene by name on the frame Escape goes down, not while held.
 */
#include "flow/SplashController.h"

#include "platform/engine/Input.h"
#include "platform/engine/Scenes.h"

namespace fp {

void SplashController::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) SceneManager::LoadScene("SampleScene");
}

}  // namespace fp
