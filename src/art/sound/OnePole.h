#pragma once
// A one-pole filter: a gentle 6 dB/octave low-pass, and its high-pass complement.

namespace fp::art {

class OnePole {
 public:
  explicit OnePole(float cutoffHz = 1000.0f);

  void SetCutoff(float hz);
  float Lowpass(float x);   // filter one sample, low part
  float Highpass(float x);  // filter one sample, what the low-pass removes

 private:
  float coeff_ = 0.0f;
  float state_ = 0.0f;
};

}  // namespace fp::art
