#pragma once
// What the sound bank knows about one of its sounds before synthesizing it.
#include <string_view>

namespace fp::art {

struct SoundDesc {
  std::string_view name;
  float seconds;  // clip length; for a loop, one period
  int channels;   // 1 mono, 2 stereo
  bool loop;      // repeats seamlessly
  float level;    // peak the mastering scales to, before the soft limiter (which caps at 0.95)
};

}  // namespace fp::art
