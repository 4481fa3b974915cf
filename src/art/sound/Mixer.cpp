#include "art/sound/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "art/sound/OnePole.h"

namespace fp::art {
namespace {

constexpr float kKnee = 0.7f;     // the limiter leaves everything below this untouched
constexpr float kCeiling = 0.95f;  // and never lets a sample reach beyond this
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

float SoftLimit(float x) {
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  // tanh above the knee: slope 1 where it starts, approaching the ceiling.
  const float room = kCeiling - kKnee;
  const float y = kKnee + room * std::tanh((a - kKnee) / room);
  return std::copysign(y, x);
}

void RemoveDc(Mixer::Lane& s, bool loop) {
  // A gentle high-pass. A one-shot starts from silence, so the filter starts at rest; a loop
  // is filtered once to settle the filter on its own end, then again for real, so the result
  // is periodic and the seam stays intact.
  OnePole blocker(10.0f);
  const std::size_t n = s.size();
  if (loop) {
    for (std::size_t i = 0; i < n; ++i) blocker.Highpass(s.Get(i));
  }
  for (std::size_t i = 0; i < n; ++i) s.Set(i, blocker.Highpass(s.Get(i)));
}

void FadeEnds(Mixer::Lane& s) {
  const int in = std::min<int>(Mixer::FramesFor(0.0015f), static_cast<int>(s.size()) / 4);
  const int out = std::min<int>(Mixer::FramesFor(0.006f), static_cast<int>(s.size()) / 4);
  const int n = static_cast<int>(s.size());
  for (int i = 0; i < in; ++i) {
    const auto f = static_cast<std::size_t>(i);
    s.Set(f, s.Get(f) * std::sin(kHalfPi * static_cast<float>(i) / static_cast<float>(in)));
  }
  for (int i = 0; i < out; ++i) {
    const float w = std::sin(kHalfPi * static_cast<float>(i) / static_cast<float>(out));
    const auto f = static_cast<std::size_t>(n - 1 - i);
    s.Set(f, s.Get(f) * w);
  }
}

}  // namespace

Mixer::Mixer(float seconds, int channels, bool loop)
    : frames_(std::max(FramesFor(seconds), 1)),
      loop_(loop) {
  // Each channel made in its place: filling them with copies of one would hold a third
  // channel's worth while they are made.
  const int n = std::clamp(channels, 1, 2);
  channels_.reserve(static_cast<std::size_t>(n));
  for (int c = 0; c < n; ++c) channels_.emplace_back(frames_);
}

int Mixer::FramesFor(float seconds) {
  return static_cast<int>(std::lround(static_cast<double>(seconds) * PcmClip::kSampleRate));
}

float Mixer::Seconds() const { return static_cast<float>(frames_) / PcmClip::kSampleRate; }

void Mixer::Add(long frame, float value, float pan) {
  const PanGains g = Pan(pan);
  Put(frame, value * g.left, value * g.right);
}

void Mixer::Mix(std::span<const float> layer, float startSeconds, float gain, float pan) {
  const long start = FramesFor(startSeconds);
  const PanGains g = Pan(pan);
  for (std::size_t i = 0; i < layer.size(); ++i) {
    const float v = layer[i] * gain;
    Put(start + static_cast<long>(i), v * g.left, v * g.right);
  }
}

Mixer::PanGains Mixer::Pan(float pan) const {
  if (channels_.size() == 1) return {1.0f, 0.0f};
  // Equal-power pan: a sound keeps its loudness as it moves across.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * (kHalfPi / 2.0f);
  return {std::cos(angle), std::sin(angle)};
}

void Mixer::Put(long frame, float left, float right) {
  if (loop_) {
    frame %= frames_;
    if (frame < 0) frame += frames_;
  } else if (frame < 0 || frame >= frames_) {
    return;
  }
  const auto f = static_cast<std::size_t>(frame);
  channels_[0].Set(f, channels_[0].Get(f) + left);
  if (channels_.size() > 1) channels_[1].Set(f, channels_[1].Get(f) + right);
}

void Mixer::MixSeamless(std::span<const float> layer, int fadeFrames, float gain, float pan) {
  const int fade = std::clamp(fadeFrames, 1, frames_);
  const int n = std::min(static_cast<int>(layer.size()), frames_ + fade);
  const PanGains g = Pan(pan);
  for (int i = 0; i < n; ++i) {
    float w = 1.0f;
    if (i < fade) w = std::sin(kHalfPi * static_cast<float>(i) / static_cast<float>(fade));
    if (i >= frames_) {
      w = std::cos(kHalfPi * static_cast<float>(i - frames_) / static_cast<float>(fade));
    }
    const float v = layer[static_cast<std::size_t>(i)] * w * gain;
    Put(i, v * g.left, v * g.right);
  }
}

float Mixer::Finish(std::vector<Lane>& chans, bool loop, float level) {
  float peak = 0.0f;
  for (auto& c : chans) {
    RemoveDc(c, loop);
    if (!loop) FadeEnds(c);
    for (std::size_t i = 0; i < c.size(); ++i) peak = std::max(peak, std::fabs(c.Get(i)));
  }
  return peak > 0.0f ? level / peak : 0.0f;
}

PcmClip Mixer::Master(float level) const {
  std::vector<Lane> chans = channels_;
  const float gain = Finish(chans, loop_, level);

  PcmClip clip;
  clip.channels = Channels();
  clip.loop = loop_;
  clip.samples.resize(static_cast<std::size_t>(frames_) * chans.size());
  for (std::size_t f = 0; f < static_cast<std::size_t>(frames_); ++f) {
    for (std::size_t c = 0; c < chans.size(); ++c) {
      clip.samples[f * chans.size() + c] = SoftLimit(chans[c].Get(f) * gain);
    }
  }
  return clip;
}

std::vector<std::int16_t> Mixer::MasterInt16(float level) && {
  const float gain = Finish(channels_, loop_, level);
  const auto frames = static_cast<std::size_t>(frames_);
  std::vector<std::int16_t> out = std::move(channels_[0].words());
  // Written over the left channel as it is read: frame f's output words are where its left
  // sample was (stereo), or lie among the samples already read (mono).
  if (channels_.size() > 1) {
    const Lane& right = channels_[1];
    for (std::size_t f = 0; f < frames; ++f) {
      float left;
      std::memcpy(&left, &out[f * 2], sizeof left);
      const std::int16_t l = PcmClip::ToInt16(SoftLimit(left * gain));
      const std::int16_t r = PcmClip::ToInt16(SoftLimit(right.Get(f) * gain));
      out[f * 2] = l;
      out[f * 2 + 1] = r;
    }
  } else {
    for (std::size_t f = 0; f < frames; ++f) {
      float v;
      std::memcpy(&v, &out[f * 2], sizeof v);
      out[f] = PcmClip::ToInt16(SoftLimit(v * gain));
    }
    out.resize(frames);
    out.shrink_to_fit();  // a mono sound's result is half its mix
  }
  channels_.clear();
  return out;
}

}  // namespace fp::art
