/*
 * Gives the RectTransform of the graphic's own object, or throws std::logic_error naming the
 * graphic when it has none.
 */
#include "platform/ui/Graphic.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace fp {

RectTransform& Graphic::rectTransform() const {
  if (RectTransform* r = gameObject().rectTransform()) return *r;
  throw std::logic_error("UI graphic " + name() + " is not on a UI object");
}

}  // namespace fp
