// The building blocks the recipes rely on: pitch accuracy, filter responses, envelope shape,
// the looping mixer, the limiter and the 16-bit conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "art/sound/Biquad.h"
#include "art/sound/Envelope.h"
#include "art/sound/Mixer.h"
#include "art/sound/Oscillator.h"
#include "art/sound/PcmClip.h"

namespace fp::art {
namespace {

constexpr int kRate = PcmClip::kSampleRate;

// One oscillator serves the whole tone, so its phase runs on from sample to sample.
std::vector<float> Tone(Wave wave, float hz, int frames) {
  Oscillator osc(wave);
  std::vector<float> out(static_cast<std::size_t>(frames));
  for (float& v : out) v = osc.Next(hz);
  return out;
}

// Root mean square of the samples from index from to the end. The index must be below the size, or
// the mean divides by zero.
float Rms(const std::vector<float>& s, std::size_t from = 0) {
  double sum = 0.0;
  for (std::size_t i = from; i < s.size(); ++i) {
    const auto v = static_cast<double>(s[i]);
    sum += v * v;
  }
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() - from)));
}

TEST(OscillatorTest, EveryWaveRunsAtItsPitchWithinRange) {
  for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
    const std::vector<float> s = Tone(wave, 1000.0f, kRate);  // one second
    int rising = 0;
    float peak = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) {
      // A step from below zero to zero or above happens once a cycle, so one second at 1000 Hz
      // gives about 1000; the tolerance of one covers a cycle cut at either end.
      if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++rising;
      peak = std::max(peak, std::fabs(s[i]));
    }
    EXPECT_NEAR(rising, 1000, 1) << static_cast<int>(wave);
    EXPECT_LE(peak, 1.1f) << static_cast<int>(wave);
  }
}

// A passing tone must keep more than 0.7 of its level and a stopped one less than 0.15, so a
// filter that does nothing fails the stopping cases.
struct FilterCase {
  FilterKind kind;
  float cutoff, toneHz;
  bool passes;
};

TEST(BiquadTest, PassesAndStopsWhereItShould) {
  const FilterCase cases[] = {
      {FilterKind::Lowpass, 1000.0f, 200.0f, true},  {FilterKind::Lowpass, 1000.0f, 8000.0f, false},
      {FilterKind::Highpass, 1000.0f, 200.0f, false}, {FilterKind::Highpass, 1000.0f, 8000.0f, true},
      {FilterKind::Bandpass, 1000.0f, 1000.0f, true}, {FilterKind::Bandpass, 1000.0f, 8000.0f, false},
  };
  for (const FilterCase& c : cases) {
    Biquad f(c.kind, c.cutoff, 2.0f);
    std::vector<float> s = Tone(Wave::Sine, c.toneHz, kRate / 4);
    for (float& v : s) v = f.Process(v);
    // A full-scale sine has an RMS of the square root of 0.5, so dividing by it makes 1 mean an
    // unchanged level. Only the second half of the quarter second is measured.
    const float gain = Rms(s, s.size() / 2) / std::sqrt(0.5f);  // after the filter settles
    if (c.passes) {
      EXPECT_GT(gain, 0.7f) << static_cast<int>(c.kind) << " at " << c.toneHz;
    } else {
      EXPECT_LT(gain, 0.15f) << static_cast<int>(c.kind) << " at " << c.toneHz;
    }
  }
}

TEST(EnvelopeTest, RisesHoldsAndLandsOnSilence) {
  const Envelope adsr(0.01f, 0.05f, 0.5f, 0.1f);
  EXPECT_FLOAT_EQ(adsr.At(0.0f, 0.3f), 0.0f);
  EXPECT_NEAR(adsr.At(0.01f, 0.3f), 1.0f, 1e-3f);
  EXPECT_NEAR(adsr.At(0.25f, 0.3f), 0.5f, 1e-3f);  // sustained
  // The second argument is how long the note is held: 0.3 s held plus 0.1 s of release ends at 0.4
  // s. The check at 0.25 s falls after attack and decay, which end at 0.06 s, and the one at 0.31
  // s falls early in the release.
  EXPECT_FLOAT_EQ(adsr.Length(0.3f), 0.4f);
  EXPECT_NEAR(adsr.At(0.4f, 0.3f), 0.0f, 1e-6f);
  EXPECT_GT(adsr.At(0.31f, 0.3f), 0.0f);
  EXPECT_LT(adsr.At(0.31f, 0.3f), 0.5f);

  const Envelope perc = Envelope::Perc(0.002f, 0.1f);  // no gate: dies by attack + decay
  EXPECT_LT(perc.At(0.102f, 0.0f), 0.002f);
  EXPECT_NEAR(perc.At(perc.Length(0.0f), 0.0f), 0.0f, 1e-6f);
}

TEST(MixerTest, LoopingMixerWrapsWhatRunsPastTheEnd) {
  Mixer loop(0.01f, 1, true);
  Mixer once(0.01f, 1, false);
  const std::vector<float> layer(100, 0.5f);
  // The layer of 100 samples starts 40 frames before the end, so 60 run past it. They land on
  // frames 0 to 59 of the loop, and frame 30, checked below, is in the middle of them.
  const float start = static_cast<float>(loop.Frames() - 40) / kRate;
  loop.Mix(layer, start);
  once.Mix(layer, start);
  const PcmClip wrapped = loop.Master(0.5f);
  const PcmClip cut = once.Master(0.5f);
  // In the loop the last 60 samples came round to the start; the one-shot dropped them.
  EXPECT_GT(std::fabs(wrapped.At(30, 0)), 0.1f);
  EXPECT_LT(std::fabs(cut.At(30, 0)), 0.01f);
}

TEST(MixerTest, MasterNeverLetsAPeakPast095) {
  Mixer m(0.05f, 2, false);
  std::vector<float> loud = Tone(Wave::Square, 200.0f, Mixer::FramesFor(0.05f));
  // The buffer must hold more than 500 frames for this write to stay inside it.
  loud[500] = 40.0f;  // one wild spike among a steady tone
  m.Mix(loud, 0.0f, 1.0f, -0.5f);
  const PcmClip clip = m.Master(3.0f);  // asked for far more than full scale
  float peak = 0.0f;
  for (float v : clip.samples) peak = std::max(peak, std::fabs(v));
  EXPECT_LE(peak, 0.95f);
  // The lower bound makes sure the limiter brings the peak to just under the ceiling and does not
  // simply turn the clip down.
  EXPECT_GT(peak, 0.9f);
}

TEST(PcmClipTest, Int16KeepsOrderScaleAndClamps) {
  PcmClip clip;
  clip.channels = 2;
  // Samples are interleaved, so six of them in two channels make three frames.
  clip.samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
  EXPECT_EQ(clip.Frames(), 3u);
  EXPECT_DOUBLE_EQ(clip.DurationSeconds(), 3.0 / kRate);
  // Scaling is by 32767 with rounding: 0.5 gives 16383.5, stored as 16384. Values past full scale
  // clamp to the same limits as 1 and -1, so -32768 does not appear.
  EXPECT_EQ(clip.ToInt16(), (std::vector<std::int16_t>{0, 32767, -32767, 16384, 32767, -32767}));
}

}  // namespace
}  // namespace fp::art
