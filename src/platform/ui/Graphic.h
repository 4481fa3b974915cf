#pragma once
// Graphic: the base of drawable UI elements (Image, Text): a colour and whether pointer
// presses can land on it.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace fp {

class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  RectTransform& rectTransform() const;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
};

}  // namespace fp
