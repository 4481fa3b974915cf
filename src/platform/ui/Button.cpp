/*
 * Fires a button's click: an interactability check, then selection in the EventSystem, then the
 * listeners in order.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace fp {

void ButtonClickedEvent::Invoke() const {
  const auto copy = listeners_;  // a listener may change the list
  for (const auto& l : copy) {
    try {
      if (l) l();
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in a button click listener: ") + e.what());
    }
  }
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  // Selecting first lets listeners read currentSelectedGameObject to find the button that fired.
  EventSystem::current().SetSelectedGameObject(&gameObject());
  onClick.Invoke();
  return true;
}

}  // namespace fp
