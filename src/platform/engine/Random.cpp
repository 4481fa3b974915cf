/*
 * Produces seedable random numbers and gives static shortcuts to the current engine's stream. A
 * draw advances the shared state by one step, so results depend on the seed and the order of
 * draws; an empty integer range returns early and uses no step.
 */
#include "platform/engine/Random.h"

#include "platform/engine/Engine.h"

namespace fp {
namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t SplitMix(uint32_t& x) {
  uint32_t z = (x += 0x9e3779b9u);
  z = (z ^ (z >> 16)) * 0x85ebca6bu;
  z = (z ^ (z >> 13)) * 0xc2b2ae35u;
  return z ^ (z >> 16);
}
}  // namespace

void RandomStream::Seed(uint32_t seed) {
  // The by-value seed is the running counter. The mixing is one-to-one, so the four words differ
  // and cannot all be zero, a state the generator could never leave.
  for (uint32_t& s : s_) s = SplitMix(seed);
}

uint32_t RandomStream::NextU32() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-shift: unbiased enough for game draws and branch-free.
  const uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  // Range(0, 6) with a draw of 0x80000000 gives (2^31 * 6) >> 32 = 3.
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r));
}

float RandomStream::Value() { return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0); }

float RandomStream::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Random::Range(int a, int b) { return Engine::Current().random().Range(a, b); }
float Random::Range(float a, float b) { return Engine::Current().random().Range(a, b); }
float Random::value() { return Engine::Current().random().Value(); }
void Random::InitState(uint32_t seed) { Engine::Current().random().Seed(seed); }

}  // namespace fp
