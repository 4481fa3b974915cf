/*
 * Filters a stream sample by sample, carrying one state from call to call.
 */
#include "art/sound/OnePole.h"

#include <algorithm>
#include <cmath>

#include "art/sound/PcmClip.h"

namespace fp::art {

OnePole::OnePole(float cutoffHz) { SetCutoff(cutoffHz); }

void OnePole::SetCutoff(float hz) {
  const float f = std::clamp(hz, 1.0f, 0.45f * PcmClip::kSampleRate);
  coeff_ = 1.0f - std::exp(-2.0f * 3.14159265f * f / PcmClip::kSampleRate);
}

float OnePole::Lowpass(float x) {
  state_ += coeff_ * (x - state_);
  return state_;
}

// Advances the same state as Lowpass, so use one per sample.
float OnePole::Highpass(float x) { return x - Lowpass(x); }

}  // namespace fp::art
