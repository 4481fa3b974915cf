#pragma once
// Button: fires its click listeners when a press that began on it is released over it, while
// it is interactable, enabled and active. Drawn dimmed while not interactable.
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"

namespace fp {

class Graphic;

class ButtonClickedEvent {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  void RemoveLast() {
    if (!listeners_.empty()) listeners_.pop_back();
  }
  // Calls every listener in order; an exception from one is logged and the rest still run.
  void Invoke() const;

 private:
  std::vector<std::function<void()>> listeners_;
};

class Button : public Behaviour {
 public:
  bool interactable = true;
  ButtonClickedEvent onClick;
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // Clicks the button as the event system would (no pointer involved). Ignored while not
  // interactable; returns whether it fired.
  bool Click();
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&Button::targetGraphic>();
  }
  std::string TypeName() const override { return "Button"; }
};

}  // namespace fp
