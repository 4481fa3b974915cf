#pragma once
// A two-pole, two-zero filter (the usual audio-cookbook responses). Coefficients may be
// changed between samples for sweeping filters; the state carries over.

namespace fp::art {

enum class FilterKind { None, Lowpass, Highpass, Bandpass, Peak };

class Biquad {
 public:
  Biquad() = default;
  Biquad(FilterKind kind, float hz, float q, float gainDb = 0.0f) { Set(kind, hz, q, gainDb); }

  // `q` sets the resonance (0.707 is flat); Bandpass peaks at 0 dB; Peak boosts by `gainDb`.
  void Set(FilterKind kind, float hz, float q, float gainDb = 0.0f);
  float Process(float x);
  void Reset();

 private:
  float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
  float z1_ = 0.0f, z2_ = 0.0f;
};

}  // namespace fp::art
