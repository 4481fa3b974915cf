/*
 * Switches the component behind a lock overlay on or off. An overlay without a parent, or a parent
 * with neither component, is left alone; with both, only the collider changes.
 */
#include "ads/AdLockTarget.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/ui/Button.h"

namespace fp {

void AdLockTarget::Set(GameObject& overlay, bool on) {
  Transform* parent = overlay.transform().parent();
  if (!parent) return;
  GameObject& item = parent->gameObject();
  if (auto* box = item.GetComponent<BoxCollider2D>()) {
    box->set_enabled(on);
  } else if (auto* button = item.GetComponent<Button>()) {
    button->set_enabled(on);
  }
}

}  // namespace fp
