/*
 * Frame arithmetic and 16-bit conversion for interleaved clips; a channel count or rate of zero
 * gives a length of 0 instead of a division by zero.
 */
#include "art/sound/PcmClip.h"

#include <algorithm>
#include <cmath>

namespace fp::art {

std::size_t PcmClip::Frames() const {
  return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
}

double PcmClip::DurationSeconds() const {
  return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0;
}

// Unchecked, so the caller keeps both indices in range; frame 3, channel 1 of a stereo clip is
// samples[7].
float PcmClip::At(std::size_t frame, int channel) const {
  return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
}

std::int16_t PcmClip::ToInt16(float v) {
  const float clamped = std::clamp(v, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

std::vector<std::int16_t> PcmClip::ToInt16() const {
  std::vector<std::int16_t> out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(), [](float v) { return ToInt16(v); });
  return out;
}

}  // namespace fp::art
