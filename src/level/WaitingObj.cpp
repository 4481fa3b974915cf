/*
 * The fixed step adds to the shared count and shades the overlay, while the per-frame update
 * watches for the press that resets both.
 */
#include "level/WaitingObj.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"

namespace fp {

void WaitingObj::FixedUpdate() {
  val += Time::deltaTime();
  if (val <= kIdleSeconds) return;
  if (Image* image = gameObject().GetComponent<Image>()) {
    // Each step covers part of what remains, 6 % at a 0.02 s step, so the fade slows towards its
    // end.
    image->color = Color::Lerp(image->color, {0, 0, 0, 0.5f}, 3 * Time::deltaTime());
  }
  ShowHint(true);
}

void WaitingObj::Update() {
  if (!Input::GetMouseButtonDown(0)) return;
  val = 0;
  if (Image* image = gameObject().GetComponent<Image>()) image->color = Color::clear();
  ShowHint(false);
}

void WaitingObj::ShowHint(bool on) {
  if (transform().childCount() == 0) return;
  GameObject& hint = transform().GetChild(0)->gameObject();
  if (hint.activeSelf() != on) hint.SetActive(on);
}

}  // namespace fp
