/*
 * Imitates a voice by sending a sawtooth mixed with noise through three parallel bandpass filters,
 * then shaping their sum with the envelope. Oscillators, noise and filters are local to a render,
 * so no state carries over between calls.
 */
#include "art/sound/FormantVoice.h"

#include <cmath>

#include "art/sound/Biquad.h"
#include "art/sound/Mixer.h"
#include "art/sound/Noise.h"
#include "art/sound/Oscillator.h"
#include "art/sound/PcmClip.h"

namespace fp::art {
namespace {

constexpr int kRetune = 16;
// Bandwidths (Hz) and levels of the three formants, roughly those of a human voice.
constexpr float kWidth[3] = {90.0f, 120.0f, 180.0f};
constexpr float kLevel[3] = {1.0f, 0.6f, 0.3f};

}  // namespace

std::vector<float> FormantVoice::Render() const {
  const int n = Mixer::FramesFor(env.Length(gate));
  std::vector<float> out(static_cast<std::size_t>(n), 0.0f);
  Oscillator buzz(Wave::Saw);
  Oscillator lfo(Wave::Sine);
  Noise noise(seed);
  Biquad formant[3];
  const Sweep* centres[3] = {&f1, &f2, &f3};

  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / PcmClip::kSampleRate;
    // True at sample 0 too, so the filters are tuned before their first use.
    if (i % kRetune == 0) {
      for (int k = 0; k < 3; ++k) {
        const float hz = centres[k]->At(t);
        // Dividing by the width keeps the bandwidth constant in Hz as the centre glides.
        formant[k].Set(FilterKind::Bandpass, hz, hz / kWidth[k]);
      }
    }
    const float hz = pitch.At(t) * std::exp2(vibratoSemitones / 12.0f * lfo.Next(vibratoHz));
    const float src = (1.0f - breath) * buzz.Next(hz) + breath * noise.White();
    float y = 0.0f;
    // The lowest formant ignores upper; at 0.35 the levels become 1, 0.21 and 0.105.
    for (int k = 0; k < 3; ++k) y += kLevel[k] * (k > 0 ? upper : 1.0f) * formant[k].Process(src);
    out[static_cast<std::size_t>(i)] = y * env.At(t, gate) * gain;
  }
  return out;
}

// Render has already applied gain, hence 1.0 here.
void FormantVoice::MixInto(Mixer& mixer) const { mixer.Mix(Render(), start, 1.0f, pan); }

}  // namespace fp::art
