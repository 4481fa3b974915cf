#pragma once
// Seeded noise: the same seed always yields the same samples.
#include <cstdint>

namespace fp::art {

class Noise {
 public:
  explicit Noise(std::uint32_t seed);

  float Uniform();             // [0, 1)
  float Range(float lo, float hi);
  float White();               // flat spectrum, [-1, 1)
  float Pink();                // -3 dB per octave, roughly [-1, 1]
  float Brown();               // -6 dB per octave, roughly [-1, 1]

 private:
  std::uint32_t state_;
  float pink_[7] = {};
  float brown_ = 0.0f;
};

}  // namespace fp::art
