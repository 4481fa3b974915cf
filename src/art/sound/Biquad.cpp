/*
 * Computes second-order filter coefficients for a chosen response and runs samples through them
 * one at a time. Set replaces only the coefficients, so a sweep can call it between Process calls
 * without losing the signal history.
 */
#include "art/sound/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/sound/PcmClip.h"

namespace fp::art {

void Biquad::Set(FilterKind kind, float hz, float q, float gainDb) {
  // Staying below half the sample rate keeps sin(w), and so alpha, positive; the floor on q
  // prevents a division by zero.
  const double f = std::clamp(static_cast<double>(hz), 10.0, 0.45 * PcmClip::kSampleRate);
  const double w = 2.0 * std::numbers::pi * f / PcmClip::kSampleRate;
  const double cw = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * std::max(static_cast<double>(q), 0.05));
  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
  switch (kind) {
    case FilterKind::None:
      break;
    case FilterKind::Lowpass:
      b0 = (1.0 - cw) / 2.0, b1 = 1.0 - cw, b2 = b0;
      a0 = 1.0 + alpha, a1 = -2.0 * cw, a2 = 1.0 - alpha;
      break;
    case FilterKind::Highpass:
      b0 = (1.0 + cw) / 2.0, b1 = -(1.0 + cw), b2 = b0;
      a0 = 1.0 + alpha, a1 = -2.0 * cw, a2 = 1.0 - alpha;
      break;
    case FilterKind::Bandpass:
      b0 = alpha, b1 = 0.0, b2 = -alpha;
      a0 = 1.0 + alpha, a1 = -2.0 * cw, a2 = 1.0 - alpha;
      break;
    case FilterKind::Peak: {
      // The centre gain is a squared, hence 40 and not 20: 12 dB gives a of about 2 and a gain of
      // about 4.
      const double a = std::pow(10.0, static_cast<double>(gainDb) / 40.0);
      b0 = 1.0 + alpha * a, b1 = -2.0 * cw, b2 = 1.0 - alpha * a;
      a0 = 1.0 + alpha / a, a1 = -2.0 * cw, a2 = 1.0 - alpha / a;
      break;
    }
  }
  b0_ = static_cast<float>(b0 / a0);
  b1_ = static_cast<float>(b1 / a0);
  b2_ = static_cast<float>(b2 / a0);
  a1_ = static_cast<float>(a1 / a0);
  a2_ = static_cast<float>(a2 / a0);
}

float Biquad::Process(float x) {
  // Transposed direct form II: two state values, well behaved while coefficients move.
  const float y = b0_ * x + z1_;
  // Must come before z2_ is updated, as it needs the previous value.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return y;
}

void Biquad::Reset() { z1_ = z2_ = 0.0f; }

}  // namespace fp::art
