#pragma once
// A decoded sound ready for an audio source: 44.1 kHz float samples in [-1, 1].
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fp::art {

struct PcmClip {
  static constexpr int kSampleRate = 44100;

  int sampleRate = kSampleRate;
  int channels = 1;            // 1 mono, 2 stereo
  std::vector<float> samples;  // interleaved by frame: L R L R ... for stereo
  bool loop = false;           // meant to repeat seamlessly (the last frame runs on into the first)

  bool Empty() const { return samples.empty(); }
  std::size_t Frames() const;
  double DurationSeconds() const;
  float At(std::size_t frame, int channel) const;
  // Interleaved signed 16-bit PCM; values outside [-1, 1] are clamped.
  std::vector<std::int16_t> ToInt16() const;
  // One sample as ToInt16 turns it: +1 -> 32767 and -1 -> -32767, so silence stays centred.
  static std::int16_t ToInt16(float v);
};

}  // namespace fp::art
