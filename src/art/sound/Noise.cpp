#include "art/sound/Noise.h"

namespace fp::art {

Noise::Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

float Noise::Uniform() {
  // xorshift32: tiny, fast and identical on every platform.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

float Noise::Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

float Noise::White() { return Uniform() * 2.0f - 1.0f; }

float Noise::Pink() {
  // Sum of one-pole filtered copies of white noise (Kellet's weighting) approximates 1/f.
  const float w = White();
  pink_[0] = 0.99886f * pink_[0] + w * 0.0555179f;
  pink_[1] = 0.99332f * pink_[1] + w * 0.0750759f;
  pink_[2] = 0.96900f * pink_[2] + w * 0.1538520f;
  pink_[3] = 0.86650f * pink_[3] + w * 0.3104856f;
  pink_[4] = 0.55000f * pink_[4] + w * 0.5329522f;
  pink_[5] = -0.7616f * pink_[5] - w * 0.0168980f;
  const float out = pink_[0] + pink_[1] + pink_[2] + pink_[3] + pink_[4] + pink_[5] + pink_[6] +
                    w * 0.5362f;
  pink_[6] = w * 0.115926f;
  return out * 0.2f;
}

float Noise::Brown() {
  // Leaky integration keeps the random walk from drifting away from zero.
  brown_ = 0.995f * brown_ + 0.05f * White();
  return brown_ * 1.5f;
}

}  // namespace fp::art
