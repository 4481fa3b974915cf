/*
 * Polls Escape each frame and calls LoadMe if a loader is set.
 */
#include "flow/SampleBackKey.h"

#include "platform/engine/Input.h"

namespace fp {

void SampleBackKey::Update() {
  if (loader && Input::GetKeyDown(KeyCode::Escape)) loader->LoadMe();
}

}  // namespace fp
