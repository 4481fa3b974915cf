#include "art/sound/GameplaySounds.h"

#include <span>
#include <vector>

#include "art/sound/FormantVoice.h"
#include "art/sound/Instruments.h"
#include "art/sound/Mixer.h"
#include "art/sound/Noise.h"
#include "art/sound/Voice.h"

namespace fp::art::recipes {

using namespace instruments;

namespace {

constexpr Envelope kHeld(0.0f, 0.0f, 1.0f, 0.0f);  // full level for the whole gate
constexpr float kSeam = 0.25f;                       // crossfade of looping noise beds

// A continuous layer for a looping mixer: rendered a crossfade longer than the loop, so its
// tail can blend into its head.
void SeamlessBed(Mixer& m, Voice v, float gain, float pan = 0.0f) {
  const int fade = Mixer::FramesFor(kSeam);
  v.env = kHeld;
  v.gate = m.Seconds() + kSeam + 0.01f;
  m.MixSeamless(v.Render(m.Frames() + fade), fade, gain, pan);
}

// A steady tone whose pitch and wobble repeat a whole number of times per loop. It is
// rendered for two loops and the second is kept, so its filter has settled on the same state
// the loop ends in.
void PeriodicDrone(Mixer& m, Voice v) {
  v.env = kHeld;
  v.gate = 2.0f * m.Seconds() + 0.01f;
  const std::vector<float> twice = v.Render(2 * m.Frames());
  m.Mix(std::span<const float>(twice).subspan(static_cast<std::size_t>(m.Frames())), 0.0f);
}

void StarPop(Mixer& m, int midi, int sparkles, std::uint32_t seed) {
  const float hz = Note(midi);
  Pop(m, 0.0f, hz * 0.4f, hz, 0.1f, 0.6f);
  Bell(m, 0.02f, hz, 0.45f, 0.7f);
  Bell(m, 0.1f, hz * 2.0f, 0.3f, 0.25f);
  Sparkle(m, 0.06f, 0.3f, sparkles, hz * 3.0f, hz * 5.0f, 0.15f, seed);
}

}  // namespace

void MachineLoop(Mixer& m) {
  // Every pitch and wobble is a whole number of cycles per 2 s loop, so the tonal part is
  // periodic by itself; only the noise needs the crossfade.
  auto drone = [&m](Source s, float hz, float gain, FilterKind filter, float cutoff,
                    float tremHz, float tremDepth) {
    PeriodicDrone(m, Voice{.source = s, .pitch = hz, .tremoloHz = tremHz,
                           .tremoloDepth = tremDepth, .filter = filter, .cutoff = cutoff,
                           .gain = gain});
  };
  drone(Source::Saw, 110.0f, 0.45f, FilterKind::Lowpass, 900.0f, 27.5f, 0.25f);
  drone(Source::Sine, 55.0f, 0.35f, FilterKind::None, 0.0f, 0.0f, 0.0f);
  drone(Source::Sine, 220.0f, 0.15f, FilterKind::None, 0.0f, 13.5f, 0.3f);
  drone(Source::Sine, 1320.0f, 0.03f, FilterKind::None, 0.0f, 1.5f, 0.6f);  // gear whine
  SeamlessBed(m, Voice{.source = Source::Brown, .filter = FilterKind::Bandpass,
                       .cutoff = 320.0f, .q = 0.8f, .seed = 101},
              0.35f);
  SeamlessBed(m, Voice{.source = Source::White, .filter = FilterKind::Highpass,
                       .cutoff = 3000.0f, .seed = 102},
              0.02f);
}

void Grinding(Mixer& m) {
  // Random crunches and squelches over a low mash; those near the end ring on over the seam.
  Noise rng(201);
  const float length = m.Seconds();
  SeamlessBed(m, Voice{.source = Source::Brown, .filter = FilterKind::Lowpass, .cutoff = 450.0f,
                       .seed = 202},
              0.25f);
  for (int i = 0; i < 22; ++i) {
    const float t = length * (static_cast<float>(i) + rng.Uniform()) / 22.0f;
    Voice{.source = Source::White, .start = t,
          .env = Envelope::Perc(0.001f, rng.Range(0.02f, 0.06f)),
          .filter = FilterKind::Bandpass, .cutoff = rng.Range(900.0f, 3500.0f),
          .q = rng.Range(1.5f, 4.0f), .gain = rng.Range(0.4f, 1.0f),
          .seed = 210u + static_cast<std::uint32_t>(i)}
        .MixInto(m);
    if (i % 3 == 0) {  // the fruit's flesh cracking
      Voice{.start = t, .env = Envelope::Perc(0.001f, 0.04f),
            .pitch = Sweep::Exp(rng.Range(160.0f, 220.0f), 90.0f, 0.03f), .gain = 0.35f}
          .MixInto(m);
    }
  }
  for (int i = 0; i < 9; ++i) {  // wet squish: juice pressed out
    const float t = length * (static_cast<float>(i) + rng.Uniform()) / 9.0f;
    const float from = rng.Range(400.0f, 700.0f);
    Voice{.source = Source::Pink, .start = t, .env = Envelope(0.02f, 0.14f, 0.0f, 0.01f),
          .filter = FilterKind::Bandpass, .cutoff = Sweep::Exp(from, from * 2.5f, 0.15f),
          .q = 3.0f, .gain = 0.6f, .seed = 240u + static_cast<std::uint32_t>(i)}
        .MixInto(m);
  }
}

void Cream(Mixer& m) {
  // A pressurised hiss that sputters a little, with a foamy gurgle underneath.
  const float gate = m.Seconds() - 0.16f;
  Voice{.source = Source::White, .gate = gate, .env = Envelope(0.03f, 0.1f, 0.75f, 0.15f),
        .tremoloHz = 9.0f, .tremoloDepth = 0.3f, .filter = FilterKind::Bandpass,
        .cutoff = 4500.0f, .q = 0.6f, .gain = 0.6f, .seed = 301}
      .MixInto(m);
  Voice{.source = Source::White, .gate = gate, .env = Envelope(0.05f, 0.2f, 0.6f, 0.15f),
        .filter = FilterKind::Bandpass, .cutoff = Sweep::Exp(5000.0f, 7000.0f, gate), .q = 1.2f,
        .gain = 0.6f, .seed = 302}
      .MixInto(m);
  Voice{.source = Source::Brown, .gate = gate, .env = Envelope(0.05f, 0.1f, 0.8f, 0.15f),
        .tremoloHz = 13.0f, .tremoloDepth = 0.6f, .filter = FilterKind::Lowpass,
        .cutoff = 600.0f, .gain = 0.25f, .seed = 303}
      .MixInto(m);
  Voice{.source = Source::Pink, .env = Envelope::Perc(0.002f, 0.08f),
        .filter = FilterKind::Lowpass, .cutoff = 1500.0f, .gain = 0.5f, .seed = 304}
      .MixInto(m);  // the "pff" as the nozzle opens
}

void Pour(Mixer& m) {
  // A stream whose resonance rises as the glass fills, dotted with bubbles.
  Noise rng(401);
  const float gate = m.Seconds() - 0.3f;
  const Envelope stream(0.06f, 0.1f, 0.8f, 0.25f);
  Voice{.source = Source::Pink, .gate = gate, .env = stream, .tremoloHz = 7.0f,
        .tremoloDepth = 0.3f, .filter = FilterKind::Bandpass,
        .cutoff = Sweep::Exp(500.0f, 1100.0f, gate), .q = 3.0f, .gain = 0.8f, .seed = 402}
      .MixInto(m);
  Voice{.source = Source::Brown, .gate = gate, .env = stream, .filter = FilterKind::Lowpass,
        .cutoff = 350.0f, .gain = 0.3f, .seed = 403}
      .MixInto(m);
  Voice{.source = Source::White, .gate = gate, .env = stream, .filter = FilterKind::Bandpass,
        .cutoff = 3000.0f, .q = 0.8f, .gain = 0.04f, .seed = 404}
      .MixInto(m);
  for (int i = 0; i < 60; ++i) {
    const float t = 0.05f + (gate - 0.05f) * rng.Uniform();
    Bubble(m, t, rng.Range(400.0f, 1300.0f) * (1.0f + 0.6f * t), rng.Range(0.012f, 0.03f),
           rng.Range(0.1f, 0.3f));
  }
}

void Splash(Mixer& m) {
  // Impact, a spray that darkens as it settles, then a few droplets.
  Noise rng(501);
  Voice{.source = Source::White, .env = Envelope::Perc(0.001f, 0.35f),
        .filter = FilterKind::Lowpass, .cutoff = Sweep::Exp(6000.0f, 800.0f, 0.25f), .q = 1.0f,
        .gain = 0.8f, .seed = 502}
      .MixInto(m);
  for (int i = 0; i < 6; ++i) {  // the splatter of the first drops landing
    Voice{.source = Source::White, .start = rng.Range(0.01f, 0.15f),
          .env = Envelope::Perc(0.002f, rng.Range(0.03f, 0.06f)), .filter = FilterKind::Bandpass,
          .cutoff = rng.Range(1500.0f, 4000.0f), .q = 2.0f, .gain = rng.Range(0.3f, 0.5f),
          .seed = 510u + static_cast<std::uint32_t>(i)}
        .MixInto(m);
  }
  Voice{.env = Envelope::Perc(0.001f, 0.08f), .pitch = Sweep::Exp(160.0f, 60.0f, 0.08f),
        .gain = 0.5f}
      .MixInto(m);
  for (int i = 0; i < 8; ++i) {
    Bubble(m, rng.Range(0.05f, 0.45f), rng.Range(900.0f, 2500.0f), rng.Range(0.012f, 0.03f),
           rng.Range(0.15f, 0.3f));
  }
}

void BarFill(Mixer& m) {
  const float gate = m.Seconds() - 0.1f;
  Voice{.source = Source::Triangle, .gate = gate, .env = Envelope(0.02f, 0.1f, 0.8f, 0.08f),
        .pitch = Sweep::Exp(330.0f, 990.0f, gate), .vibratoHz = 6.0f,
        .vibratoSemitones = 0.1f, .tremoloHz = 16.0f, .tremoloDepth = 0.3f, .gain = 0.8f}
      .MixInto(m);
  Voice{.gate = gate, .env = Envelope(0.02f, 0.1f, 0.8f, 0.08f),
        .pitch = Sweep::Exp(660.0f, 1980.0f, gate), .tremoloHz = 16.0f, .tremoloDepth = 0.3f,
        .gain = 0.25f}
      .MixInto(m);
}

void Star1(Mixer& m) { StarPop(m, 84, 3, 601); }  // C6
void Star2(Mixer& m) { StarPop(m, 88, 4, 602); }  // E6
void Star3(Mixer& m) { StarPop(m, 91, 6, 603); }  // G6

void HappyCustomer(Mixer& m) {
  // "Yay!": the formants glide from "ee" through "ah" to "ay" while the pitch leaps up.
  FormantVoice{.gate = 0.36f,
               .env = Envelope(0.02f, 0.1f, 0.85f, 0.12f),
               .pitch = Sweep({{0.0f, 330.0f}, {0.1f, 440.0f}, {0.3f, 470.0f}, {0.45f, 400.0f}},
                              true),
               .vibratoHz = 6.0f,
               .vibratoSemitones = 0.3f,
               .f1 = Sweep({{0.0f, 300.0f}, {0.07f, 300.0f}, {0.16f, 750.0f}, {0.3f, 650.0f},
                            {0.42f, 420.0f}},
                           true),
               .f2 = Sweep({{0.0f, 2300.0f}, {0.07f, 2200.0f}, {0.16f, 1700.0f},
                            {0.3f, 1900.0f}, {0.42f, 2300.0f}},
                           true),
               .f3 = 2900.0f,
               .breath = 0.08f}
      .MixInto(m);
  Sparkle(m, 0.25f, 0.15f, 2, 3000.0f, 4000.0f, 0.06f, 701);
}

void AngryCustomer(Mixer& m) {
  // "Hmph": a breathy "h", a falling nasal hum, and a puff as the lips let go.
  FormantVoice{.gate = 0.07f, .env = Envelope(0.01f, 0.05f, 0.8f, 0.04f), .pitch = 150.0f,
               .f1 = 500.0f, .f2 = 1500.0f, .f3 = 2500.0f, .breath = 1.0f, .gain = 0.5f,
               .seed = 801}
      .MixInto(m);
  FormantVoice{.start = 0.05f,
               .gate = 0.32f,
               .env = Envelope(0.03f, 0.15f, 0.7f, 0.06f),
               .pitch = Sweep({{0.0f, 165.0f}, {0.1f, 150.0f}, {0.3f, 110.0f}}, true),
               .vibratoHz = 4.0f,
               .vibratoSemitones = 0.15f,
               .f1 = 280.0f,
               .f2 = 1100.0f,
               .f3 = 2400.0f,
               .breath = 0.05f,
               .upper = 0.3f,
               .seed = 802}
      .MixInto(m);
  Voice{.source = Source::White, .start = 0.4f, .env = Envelope::Perc(0.002f, 0.06f),
        .filter = FilterKind::Lowpass, .cutoff = 1500.0f, .gain = 0.35f, .seed = 803}
      .MixInto(m);
}

}  // namespace fp::art::recipes
