/*
 * Renders a voice sample by sample: source, then filter, then envelope, gain and tremolo, and adds
 * the result to a mixer. Oscillators, noise and filter are locals of Render, so the same voice
 * renders the same way each time.
 */
#include "art/sound/Voice.h"

#include <cmath>

#include "art/sound/Mixer.h"
#include "art/sound/Noise.h"
#include "art/sound/PcmClip.h"

namespace fp::art {
namespace {

// Sweeping filters are re-tuned this often (in samples): smooth to the ear, and cheap.
constexpr int kRetune = 16;

Wave WaveOf(Source s) {
  switch (s) {
    case Source::Triangle: return Wave::Triangle;
    case Source::Saw: return Wave::Saw;
    case Source::Square: return Wave::Square;
    // Noise sources land here too; their oscillator is built but never advanced.
    default: return Wave::Sine;
  }
}

}  // namespace

std::vector<float> Voice::Render(int frames) const {
  const int n = frames > 0 ? frames : Mixer::FramesFor(env.Length(gate));
  std::vector<float> out(static_cast<std::size_t>(n), 0.0f);
  Oscillator osc(WaveOf(source), phase, pulseWidth);
  Oscillator lfo(Wave::Sine);
  Oscillator tremolo(Wave::Sine);
  Noise noise(seed);
  Biquad biquad;
  const bool sweeping = !cutoff.Constant();
  if (filter != FilterKind::None) biquad.Set(filter, cutoff.At(0.0f), q);

  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / PcmClip::kSampleRate;
    float x = 0.0f;
    switch (source) {
      case Source::White: x = noise.White(); break;
      case Source::Pink: x = noise.Pink(); break;
      case Source::Brown: x = noise.Brown(); break;
      default: {
        float hz = pitch.At(t);
        if (vibratoSemitones != 0.0f) {
          // A depth of 1 semitone swings 440 Hz between about 415.3 and 466.2 Hz.
          hz *= std::exp2(vibratoSemitones / 12.0f * lfo.Next(vibratoHz));
        }
        x = osc.Next(hz);
      }
    }
    if (filter != FilterKind::None) {
      // A constant cutoff keeps the tuning made before the loop.
      if (sweeping && i % kRetune == 0) biquad.Set(filter, cutoff.At(t), q);
      x = biquad.Process(x);
    }
    float level = env.At(t, gate) * gain;
    // A depth of 0.7 moves the factor between 0.3 and 1, so tremolo never raises the level.
    if (tremoloDepth != 0.0f) level *= 1.0f - tremoloDepth * (0.5f + 0.5f * tremolo.Next(tremoloHz));
    out[static_cast<std::size_t>(i)] = x * level;
  }
  return out;
}

// The gain is already in the rendered samples, hence the 1.0 here.
void Voice::MixInto(Mixer& mixer) const { mixer.Mix(Render(), start, 1.0f, pan); }

}  // namespace fp::art
