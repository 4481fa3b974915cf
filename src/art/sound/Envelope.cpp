#include "art/sound/Envelope.h"

#include <algorithm>
#include <cmath>

namespace fp::art {
namespace {

constexpr float kFloor = 0.001f;  // -60 dB: where an exponential fall counts as finished

}  // namespace

float Envelope::Gate(float gate) const { return gate > 0.0f ? gate : attack_ + decay_; }

float Envelope::Held(float t) const {
  if (t < attack_) {
    // A sine-shaped rise avoids the corner a linear ramp leaves at its top.
    const float x = t / attack_;
    return 0.5f - 0.5f * std::cos(3.14159265f * x);
  }
  const float x = decay_ > 0.0f ? std::min((t - attack_) / decay_, 1.0f) : 1.0f;
  return sustain_ + (1.0f - sustain_) * std::pow(kFloor, x);
}

float Envelope::At(float t, float gate) const {
  if (t < 0.0f) return 0.0f;
  const float g = Gate(gate);
  if (t < g) return Held(t);
  if (release_ <= 0.0f) return 0.0f;
  const float x = (t - g) / release_;
  if (x >= 1.0f) return 0.0f;
  // Exponential fall shaped by (1 - x) so it lands on exactly zero.
  return Held(g) * std::pow(kFloor, x) * (1.0f - x);
}

float Envelope::Length(float gate) const { return Gate(gate) + std::max(release_, 0.0f); }

}  // namespace fp::art
