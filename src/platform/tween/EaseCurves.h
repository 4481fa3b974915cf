#pragma once
// Internal to the tween module: the ease curves, inline so the tween update can switch over
// them without a call. Everything else uses EaseValue (Ease.h).
//
// The curves are tweeny's (Debian's libtweeny) wherever they match Robert Penner's; they are
// evaluated from 0 to 1, which also sidesteps tweeny's Bounce In/InOut using `end` where
// Penner uses `end - start`. Written out below, because tweeny's differ from Penner's:
//  - Expo: tweeny leaves out Penner's t == 0 and t == 1 cases (the end clamp restores them)
//    and goes through powf.
//  - Elastic: tweeny snaps to the end from t >= 0.999 (and to the start below 1e-5), which
//    Penner does not.
// These two cost most in a big update, so they use the small exp2 and sin kernels below
// (several times cheaper than powf and sinf; within 3e-7 relative and 1e-7 absolute of the
// exact functions over the ranges the curves use).
#include <tweeny/easing.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/tween/Ease.h"

namespace fp::tween_internal {

inline constexpr float kTwoPi = 6.28318530717958647692f;

// 2^x for x in [-126, 127]: 2^round(x) from the exponent bits, 2^f (|f| <= 0.5) by its series.
// (Rounding by a cast: std::nearbyint is a library call on baseline x86-64.) The series is
// summed in pairs (Estrin), which halves the chain of dependent steps.
inline float Exp2(float x) {
  const int32_t n = static_cast<int32_t>(x + 1024.5f) - 1024;
  const float f = (x - static_cast<float>(n)) * 0.69314718055994531f;  // 2^f = e^(f ln 2)
  const float f2 = f * f;
  const float f4 = f2 * f2;
  const float low = (1 + f) + f2 * (0.5f + f * (1.0f / 6));
  const float high = (1.0f / 24 + f * (1.0f / 120)) + f2 * (1.0f / 720);
  return (low + f4 * high) * std::bit_cast<float>(static_cast<uint32_t>(n + 127) << 23);
}

// sin(x) for |x| < 20000: reduced to [-pi, pi] with 2 pi split in two (Cody and Waite: the
// first part has few bits, so k times it is exact), folded to [-pi/2, pi/2] by
// sin(x) = sin(pi - x) with min/max (no branches: the curves feed it angles all round the
// circle), then its odd series to x^11, summed in pairs (Estrin).
inline float Sin(float x) {
  constexpr float kPi = 3.14159265358979323846f;
  constexpr float kTwoPiHigh = 6.28125f;
  constexpr float kTwoPiLow = 1.9353071795864769253e-3f;  // 2 pi - 6.28125
  const auto k = static_cast<float>(static_cast<int32_t>(x * (1 / kTwoPi) + 4096.5f) - 4096);
  float r = (x - k * kTwoPiHigh) - k * kTwoPiLow;
  r = std::max(std::min(r, kPi - r), -kPi - r);
  const float r2 = r * r;
  const float r4 = r2 * r2;
  // sin r / r = sum of (-1)^k r^2k / (2k+1)!, multiplied by constant reciprocals (a division
  // by a constant stays a division).
  const float c01 = 1 - r2 * (1.0f / 6);
  const float c23 = 1.0f / 120 - r2 * (1.0f / 5040);
  const float c45 = 1.0f / 362880 - r2 * (1.0f / 39916800);
  return r * (c01 + r4 * (c23 + r4 * c45));
}

inline float ExpoIn(float t) { return Exp2(10 * (t - 1)); }
inline float ExpoOut(float t) { return 1 - Exp2(-10 * t); }
inline float ExpoInOut(float t) {
  return t < 0.5f ? 0.5f * Exp2(20 * t - 10) : 1 - 0.5f * Exp2(10 - 20 * t);
}

// Penner's period p = 0.3 (0.45 for InOut), amplitude 1, phase s = p / 4.
inline float ElasticIn(float t) {
  constexpr float p = 0.3f, s = p / 4, w = kTwoPi / p;
  t -= 1;
  return -(Exp2(10 * t) * Sin((t - s) * w));
}

inline float ElasticOut(float t) {
  constexpr float p = 0.3f, s = p / 4, w = kTwoPi / p;
  return Exp2(-10 * t) * Sin((t - s) * w) + 1;
}

inline float ElasticInOut(float t) {
  constexpr float p = 0.3f * 1.5f, s = p / 4, w = kTwoPi / p;
  t = t * 2 - 1;
  if (t < 0) return -0.5f * Exp2(10 * t) * Sin((t - s) * w);
  return Exp2(-10 * t) * Sin((t - s) * w) * 0.5f + 1;
}

// The curve for t strictly inside (0, 1).
[[gnu::always_inline]] inline float EaseInside(Ease ease, float t) {
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuart: return E::quarticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuart: return E::quarticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuart: return E::quarticInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuint: return E::quinticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuint: return E::quinticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuint: return E::quinticInOut.run(t, 0.0f, 1.0f);
    case Ease::InExpo: return ExpoIn(t);
    case Ease::OutExpo: return ExpoOut(t);
    case Ease::InOutExpo: return ExpoInOut(t);
    case Ease::InCirc: return E::circularIn.run(t, 0.0f, 1.0f);
    case Ease::OutCirc: return E::circularOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCirc: return E::circularInOut.run(t, 0.0f, 1.0f);
    case Ease::InBack: return E::backIn.run(t, 0.0f, 1.0f);
    case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
    case Ease::InElastic: return ElasticIn(t);
    case Ease::OutElastic: return ElasticOut(t);
    case Ease::InOutElastic: return ElasticInOut(t);
    case Ease::InBounce: return E::bounceIn.run(t, 0.0f, 1.0f);
    case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBounce: return E::bounceInOut.run(t, 0.0f, 1.0f);
  }
  return t;
}

// The curve, exactly 0 at t <= 0 and exactly 1 at t >= 1.
[[gnu::always_inline]] inline float EaseCurve(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return EaseInside(ease, t);
}

}  // namespace fp::tween_internal
