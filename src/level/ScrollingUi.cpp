/*
 * Starts the slide from wherever the strip stands; an object without a rect transform is left
 * alone.
 */
#include "level/ScrollingUi.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/tween/Tweens.h"

namespace fp {

void ScrollingUi::OnEnable() {
  if (RectTransform* rt = gameObject().rectTransform()) Tweens::AnchorPosX(*rt, xVal, 0.2f);
}

}  // namespace fp
