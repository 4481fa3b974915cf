#pragma once
// A band-limited oscillator: one sample per Next(hz), so the pitch may change every sample.

namespace fp::art {

enum class Wave { Sine, Triangle, Saw, Square };

class Oscillator {
 public:
  // `phase` in cycles [0, 1); `pulseWidth` is the high share of a Square cycle.
  explicit Oscillator(Wave wave, double phase = 0.0, float pulseWidth = 0.5f);

  // Returns the current sample in [-1, 1] and advances by `hz` (at PcmClip::kSampleRate).
  float Next(float hz);

 private:
  Wave wave_;
  double phase_;
  float pulseWidth_;
};

}  // namespace fp::art
