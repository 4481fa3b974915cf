#pragma once
// Random numbers of the engine (seedable, one stream per engine).
//
//   Random::Range(int min, int max)      uniform in [min, max): the upper bound is excluded
//                                        (max <= min returns min)
//   Random::Range(float min, float max)  uniform in [min, max]: both bounds included
//   Random::value()                      uniform in [0, 1]
//   Random::InitState(seed)
#include <cstdint>

namespace fp {

// xoshiro128** : small, fast, good statistical quality.
class RandomStream {
 public:
  explicit RandomStream(uint32_t seed = 0x5eed1234u) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t NextU32();
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float Value();  // [0, 1]

 private:
  uint32_t s_[4];
};

class Random {
 public:
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();
  static void InitState(uint32_t seed);
};

}  // namespace fp
