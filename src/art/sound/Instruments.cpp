/*
 * Builds short sounds by setting up one or more voices and adding them to the caller's mixer.
 * Times, pitches and gains are passed on directly or scaled by fixed ratios, so the same shape
 * works at different pitches and lengths. Nothing is kept between calls: layers sum in the mixer,
 * and noise and scatter come from seeds, so equal arguments add equal sounds.
 */
#include "art/sound/Instruments.h"

#include <algorithm>
#include <cmath>

#include "art/sound/Mixer.h"
#include "art/sound/Noise.h"
#include "art/sound/Voice.h"

namespace fp::art::instruments {
namespace {

constexpr float kHighest = 17000.0f;  // partials above this are left out

}  // namespace

float Note(int midi) { return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f); }

void Bell(Mixer& m, float start, float hz, float decay, float gain, float pan) {
  struct Partial {
    float ratio, level, decay;
  };
  // Slightly stretched harmonics plus two inharmonic ones give the metallic shine.
  constexpr Partial kPartials[] = {
      {1.0f, 1.0f, 1.0f}, {2.01f, 0.45f, 0.7f}, {3.02f, 0.28f, 0.5f},
      {4.2f, 0.16f, 0.35f}, {5.43f, 0.1f, 0.25f}};
  for (const Partial& p : kPartials) {
    // Drops only this partial: at 4000 Hz the 4.2 ratio stays, at 16800 Hz, while 5.43 would reach
    // 21720 Hz.
    if (hz * p.ratio > kHighest) continue;
    Voice{.source = Source::Sine,
          .start = start,
          .env = Envelope::Perc(0.0012f, decay * p.decay),
          .pitch = hz * p.ratio,
          .gain = gain * p.level,
          .pan = pan}
        .MixInto(m);
  }
}

// With hz 220 and brightness 3, the saw's cutoff falls from 1320 to 242 Hz over half of length.
// The saw also decays sooner, leaving the triangle to carry the tail.
void Pluck(Mixer& m, float start, float hz, float length, float gain, float pan,
           float brightness) {
  Voice{.source = Source::Triangle,
        .start = start,
        .env = Envelope::Perc(0.004f, length),
        .pitch = hz,
        .gain = gain,
        .pan = pan}
      .MixInto(m);
  // A quieter saw whose low-pass closes gives the pluck its bright onset.
  Voice{.source = Source::Saw,
        .start = start,
        .env = Envelope::Perc(0.003f, length * 0.7f),
        .pitch = hz,
        .filter = FilterKind::Lowpass,
        .cutoff = Sweep::Exp(hz * brightness * 2.0f, hz * 1.1f, length * 0.5f),
        .q = 0.9f,
        .gain = gain * 0.35f,
        .pan = pan}
      .MixInto(m);
}

void Tick(Mixer& m, float start, float hz, float gain, float pan, std::uint32_t seed) {
  Voice{.source = Source::Sine,
        .start = start,
        .env = Envelope::Perc(0.0005f, 0.016f),
        .pitch = Sweep::Exp(hz * 1.3f, hz, 0.008f),
        .gain = gain,
        .pan = pan}
      .MixInto(m);
  // The noise band sits at 1.6 times the pitch, held at the limit once hz passes 10625. Its decay
  // is far shorter than the ping's, so it colours only the onset.
  Voice{.source = Source::White,
        .start = start,
        .env = Envelope::Perc(0.0003f, 0.005f),
        .filter = FilterKind::Bandpass,
        .cutoff = std::min(hz * 1.6f, kHighest),
        .q = 2.0f,
        .gain = gain * 0.9f,
        .pan = pan,
        .seed = seed}
      .MixInto(m);
}

// The glide takes 0.4 of length, so a 0.1 s pop sweeps for 0.04 s.
void Pop(Mixer& m, float start, float fromHz, float toHz, float length, float gain, float pan) {
  Voice{.source = Source::Sine,
        .start = start,
        .env = Envelope::Perc(0.001f, length),
        .pitch = Sweep::Exp(fromHz, toHz, length * 0.4f),
        .gain = gain,
        .pan = pan}
      .MixInto(m);
}

void Bubble(Mixer& m, float start, float hz, float length, float gain, float pan) {
  Voice{.source = Source::Sine,
        .start = start,
        .env = Envelope(0.002f, length, 0.0f, 0.004f),
        .pitch = Sweep::Exp(hz, hz * 1.6f, length),
        .gain = gain,
        .pan = pan}
      .MixInto(m);
}

void NoiseSweep(Mixer& m, float start, float attack, float decay, const Sweep& centre, float q,
                float gain, std::uint32_t seed, float pan) {
  Voice{.source = Source::White,
        .start = start,
        .env = Envelope(attack, decay, 0.0f, 0.01f),
        .filter = FilterKind::Bandpass,
        .cutoff = centre,
        .q = q,
        .gain = gain,
        .pan = pan,
        .seed = seed}
      .MixInto(m);
}

void Sparkle(Mixer& m, float start, float spread, int count, float lowHz, float highHz,
             float gain, std::uint32_t seed) {
  // The order of draws below is part of the sound: adding or moving one changes what existing
  // seeds produce.
  Noise rng(seed);
  for (int i = 0; i < count; ++i) {
    // A single ping keeps step at 0, which avoids dividing by count - 1 = 0.
    const float step = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    // Each ping starts within the first 80% of its own slot, so they stay in order: with spread
    // 0.3 and count 3, ping 1 starts 0.1 to 0.18 s after start.
    const float t = start + spread * (static_cast<float>(i) + 0.8f * rng.Uniform()) /
                                static_cast<float>(count);
    const float hz = lowHz * std::pow(highHz / lowHz, step) * rng.Range(0.92f, 1.08f);
    const float g = gain * rng.Range(0.5f, 1.0f);
    const float pan = rng.Range(-0.8f, 0.8f);
    const float decay = rng.Range(0.06f, 0.18f);
    Voice{.source = Source::Sine,
          .start = t,
          .env = Envelope::Perc(0.001f, decay),
          .pitch = hz,
          .gain = g,
          .pan = pan}
        .MixInto(m);
    // The overtone is left out once hz reaches about 6159.
    if (hz * 2.76f < kHighest) {
      Voice{.source = Source::Sine,
            .start = t,
            .env = Envelope::Perc(0.001f, decay * 0.5f),
            .pitch = hz * 2.76f,
            .gain = g * 0.3f,
            .pan = pan}
          .MixInto(m);
    }
  }
}

}  // namespace fp::art::instruments
