#pragma once
// The buffer a sound is composed in: layers are added at a time and pan, then Master() turns
// the sum into a finished clip.
//
// A looping mixer wraps: whatever runs past the end comes round to the start, so a note that
// rings over the seam continues on the first frames and the clip repeats without a break.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "art/sound/PcmClip.h"

namespace fp::art {

class Mixer {
 public:
  Mixer(float seconds, int channels, bool loop);

  static int FramesFor(float seconds);
  int Frames() const { return frames_; }
  int Channels() const { return static_cast<int>(channels_.size()); }
  bool Loop() const { return loop_; }
  float Seconds() const;

  // Adds one mono sample at `frame`, spread over the channels by `pan` (-1 left .. +1 right).
  void Add(long frame, float value, float pan = 0.0f);
  // Adds a mono layer starting at `startSeconds`.
  void Mix(std::span<const float> layer, float startSeconds, float gain = 1.0f,
           float pan = 0.0f);
  // Adds a continuous mono layer of Frames() + fadeFrames samples to a looping mixer: its
  // extra tail crossfades into its head, so filtered noise beds repeat without a seam.
  void MixSeamless(std::span<const float> layer, int fadeFrames, float gain = 1.0f,
                   float pan = 0.0f);

  // Removes DC, fades one-shots in and out, scales the peak to `level` and passes the result
  // through a soft limiter that keeps every sample within +-0.95.
  PcmClip Master(float level) const;
  // The same, as the interleaved 16-bit samples Master(level).ToInt16() gives, worked out in
  // the mixer's own buffers: no copy of them and no float clip (a 16 s stereo loop is 5.6 MB
  // of floats). A stereo mix is written over its left channel, which is exactly the size of
  // the result, so nothing more is allocated. The mixer is spent afterwards.
  std::vector<std::int16_t> MasterInt16(float level) &&;

  // One channel of the mix: floats, kept in 16-bit words two to a sample so that a stereo
  // master can hand the words back as its result. Samples are read and written by value.
  class Lane {
   public:
    explicit Lane(int frames) : words_(static_cast<std::size_t>(frames) * 2, 0) {}
    std::size_t size() const { return words_.size() / 2; }
    float Get(std::size_t i) const {
      float v;
      std::memcpy(&v, &words_[i * 2], sizeof v);
      return v;
    }
    void Set(std::size_t i, float v) { std::memcpy(&words_[i * 2], &v, sizeof v); }
    std::vector<std::int16_t>& words() { return words_; }

   private:
    std::vector<std::int16_t> words_;
  };

 private:
  struct PanGains {
    float left, right;
  };
  PanGains Pan(float pan) const;
  void Put(long frame, float left, float right);
  // Master's first steps, on `chans` in place; the gain that scales their peak to `level`.
  static float Finish(std::vector<Lane>& chans, bool loop, float level);

  int frames_;
  bool loop_;
  std::vector<Lane> channels_;
};

}  // namespace fp::art
