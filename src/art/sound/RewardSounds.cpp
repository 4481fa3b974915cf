#include "art/sound/RewardSounds.h"

#include <cmath>
#include <initializer_list>

#include "art/sound/Instruments.h"
#include "art/sound/Mixer.h"
#include "art/sound/Noise.h"
#include "art/sound/Voice.h"

namespace fp::art::recipes {

using namespace instruments;

namespace {

// A soft brass-like note: a saw whose low-pass opens on the attack, with a little vibrato.
void Horn(Mixer& m, float start, float hz, float gate, float gain, float vibrato = 0.15f) {
  Voice{.source = Source::Saw,
        .start = start,
        .gate = gate,
        .env = Envelope(0.015f, 0.12f, 0.75f, 0.12f),
        .pitch = hz,
        .vibratoHz = 5.0f,
        .vibratoSemitones = vibrato,
        .filter = FilterKind::Lowpass,
        .cutoff = Sweep({{0.0f, hz * 1.5f}, {0.04f, hz * 6.0f}, {gate, hz * 3.0f}}, true),
        .q = 1.1f,
        .gain = gain}
      .MixInto(m);
}

void SpinTickAt(Mixer& m, float t, float gain, std::uint32_t seed) {
  Tick(m, t, 2200.0f, gain, 0.0f, seed);
  // The flapper's plastic body.
  Voice{.start = t, .env = Envelope::Perc(0.001f, 0.02f), .pitch = 620.0f, .gain = gain * 0.3f}
      .MixInto(m);
}

}  // namespace

void Shine(Mixer& m) {
  Sparkle(m, 0.0f, 0.75f, 22, 2000.0f, 6000.0f, 0.5f, 901);
  for (float hz : {Note(96), Note(103)}) {  // C7 and G7 shimmering underneath
    Voice{.env = Envelope(0.05f, 0.7f, 0.0f, 0.01f), .pitch = hz, .tremoloHz = 12.0f,
          .tremoloDepth = 0.7f, .gain = 0.12f, .pan = hz > 2500.0f ? 0.4f : -0.4f}
        .MixInto(m);
  }
}

void Sad(Mixer& m) {
  // The sad horn: three short falling "wah"s and a long wobbling last one, each drooping.
  constexpr int kNotes[] = {62, 61, 60, 59};  // D4 C#4 C4 B3
  constexpr float kStep = 0.27f;
  for (int i = 0; i < 4; ++i) {
    const float hz = Note(kNotes[i]);
    const bool last = i == 3;
    const float gate = last ? 0.55f : 0.22f;
    const Sweep droop({{0.0f, hz}, {gate * 0.7f, hz}, {gate, hz * 0.97f}}, true);
    Voice{.source = Source::Saw,
          .start = kStep * static_cast<float>(i),
          .gate = gate,
          .env = Envelope(0.02f, 0.1f, 0.8f, 0.08f),
          .pitch = droop,
          .vibratoHz = 5.0f,
          .vibratoSemitones = last ? 0.45f : 0.05f,
          .filter = FilterKind::Lowpass,
          // The mute opening and closing: the "wah".
          .cutoff = Sweep({{0.0f, 350.0f}, {0.08f, 1500.0f}, {gate, 550.0f}}, true),
          .q = 2.0f,
          .gain = 0.8f}
        .MixInto(m);
  }
}

void Fail(Mixer& m) {
  // Three falling square notes; the last sags a semitone over a low thud.
  constexpr int kNotes[] = {67, 63, 60};  // G4 Eb4 C4
  for (int i = 0; i < 3; ++i) {
    const bool last = i == 2;
    const float hz = Note(kNotes[i]);
    const float gate = last ? 0.55f : 0.14f;
    Voice{.source = Source::Square,
          .start = 0.18f * static_cast<float>(i),
          .gate = gate,
          .env = Envelope(0.005f, 0.08f, 0.7f, last ? 0.2f : 0.05f),
          .pitch = last ? Sweep({{0.0f, hz}, {0.15f, hz}, {gate, hz * 0.94f}}, true) : Sweep(hz),
          .pulseWidth = 0.3f,
          .vibratoHz = 6.0f,
          .vibratoSemitones = last ? 0.2f : 0.0f,
          .filter = FilterKind::Lowpass,
          .cutoff = 2000.0f,
          .gain = 0.5f}
        .MixInto(m);
  }
  Voice{.start = 0.36f, .env = Envelope::Perc(0.002f, 0.25f),
        .pitch = Sweep::Exp(110.0f, 45.0f, 0.2f), .gain = 0.6f}
      .MixInto(m);
}

void Win(Mixer& m) {
  // A quick rising arpeggio into a held major chord, with bells and glitter on top.
  constexpr int kArp[] = {72, 76, 79};  // C5 E5 G5
  for (int i = 0; i < 3; ++i) Horn(m, 0.1f * static_cast<float>(i), Note(kArp[i]), 0.1f, 0.45f, 0.0f);
  for (int midi : {72, 76, 79, 84}) Horn(m, 0.32f, Note(midi), 1.15f, 0.3f);
  Bell(m, 0.32f, Note(96), 0.8f, 0.25f);
  Bell(m, 0.32f, Note(84), 1.2f, 0.3f);
  Sparkle(m, 0.35f, 0.9f, 12, 3000.0f, 7000.0f, 0.15f, 1001);
}

void Unlock(Mixer& m) {
  // A swelling shimmer that bursts into a "ta-da" and a bright bell chord.
  NoiseSweep(m, 0.0f, 0.55f, 0.15f, Sweep::Exp(500.0f, 6000.0f, 0.6f), 2.0f, 0.6f, 1101);
  Voice{.env = Envelope(0.55f, 0.1f, 0.0f, 0.01f), .pitch = Sweep::Exp(400.0f, 1600.0f, 0.6f),
        .tremoloHz = 14.0f, .tremoloDepth = 0.5f, .gain = 0.15f}
      .MixInto(m);
  Pop(m, 0.6f, 300.0f, 900.0f, 0.08f, 0.6f);
  Horn(m, 0.6f, Note(79), 0.1f, 0.35f, 0.0f);   // ta-
  Horn(m, 0.75f, Note(84), 0.55f, 0.4f);        // -da
  for (int midi : {88, 91, 95}) Bell(m, 0.75f, Note(midi), 0.7f, 0.2f);  // E6 G6 B6
  Sparkle(m, 0.7f, 0.6f, 10, 3500.0f, 8000.0f, 0.15f, 1102);
}

void Spin(Mixer& m) {
  // The wheel slows evenly (constant friction), so its angle is a parabola in time and the
  // pointer's ticks, one per peg, spread further apart until it stops.
  constexpr float kStop = 3.2f;   // seconds until the wheel would stand still
  constexpr float kRate = 19.0f;  // ticks per second at the start
  const int ticks = static_cast<int>(kRate * kStop / 2.0f);
  Noise rng(1201);
  for (int k = 0; k <= ticks; ++k) {
    const float x = 1.0f - 2.0f * static_cast<float>(k) / (kRate * kStop);
    if (x < 0.0f) break;
    const float t = kStop * (1.0f - std::sqrt(x));
    SpinTickAt(m, t, rng.Range(0.8f, 1.0f), 1210u + static_cast<std::uint32_t>(k));
  }
  // The whir of the turning wheel, dying with its speed.
  Voice{.source = Source::Pink, .gate = 0.01f, .env = Envelope(0.005f, 0.0f, 1.0f, kStop),
        .filter = FilterKind::Bandpass, .cutoff = Sweep::Exp(900.0f, 400.0f, kStop), .q = 1.0f,
        .gain = 0.25f, .seed = 1202}
      .MixInto(m);
}

void SpinTick(Mixer& m) { SpinTickAt(m, 0.0f, 1.0f, 1301); }

}  // namespace fp::art::recipes
