/*
 * Wraps the inline curves, end clamps included, in one ordinary function.
 */
#include "platform/tween/Ease.h"

#include "platform/tween/EaseCurves.h"

namespace fp {

float EaseValue(Ease ease, float t) { return tween_internal::EaseCurve(ease, t); }

}  // namespace fp
