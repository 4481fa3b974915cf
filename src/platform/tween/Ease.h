#pragma once
// Ease: the shape of a tween's progress over time. Linear, and the In / Out / InOut forms of
// the classic curves (Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back with overshoot
// 1.70158, Elastic, Bounce). Tweens use OutQuad unless told otherwise.
//
//   EaseValue(Ease::OutQuad, 0.5f)   // 0.75
#include <cstdint>

namespace fp {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased progress at t: exactly 0 for t <= 0 and exactly 1 for t >= 1. Back and Elastic
// leave [0, 1] in between.
float EaseValue(Ease ease, float t);

}  // namespace fp
