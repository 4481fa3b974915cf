#include "art/sound/UiSounds.h"

#include "art/sound/Instruments.h"
#include "art/sound/Mixer.h"
#include "art/sound/Voice.h"

namespace fp::art::recipes {

using namespace instruments;

// The four clicks share a soft, short shape but differ in pitch and body, so a random pick
// never sounds like the same sample repeated.

void Click1(Mixer& m) {  // a light falling "tik"
  Voice{.env = Envelope::Perc(0.001f, 0.035f), .pitch = Sweep::Exp(2100.0f, 1500.0f, 0.02f),
        .gain = 0.8f}
      .MixInto(m);
  Voice{.source = Source::White, .env = Envelope::Perc(0.0005f, 0.006f),
        .filter = FilterKind::Highpass, .cutoff = 4000.0f, .gain = 0.25f, .seed = 11}
      .MixInto(m);
}

void Click2(Mixer& m) {  // a woody "tok"
  Voice{.source = Source::Triangle, .env = Envelope::Perc(0.001f, 0.05f),
        .pitch = Sweep::Exp(950.0f, 700.0f, 0.03f), .gain = 0.8f}
      .MixInto(m);
  Voice{.source = Source::White, .env = Envelope::Perc(0.0005f, 0.01f),
        .filter = FilterKind::Bandpass, .cutoff = 2200.0f, .q = 3.0f, .gain = 0.5f, .seed = 12}
      .MixInto(m);
}

void Click3(Mixer& m) {  // a high, glassy "tip"
  Voice{.env = Envelope::Perc(0.0008f, 0.03f), .pitch = Sweep::Exp(3200.0f, 2600.0f, 0.015f),
        .gain = 0.7f}
      .MixInto(m);
  Voice{.source = Source::White, .env = Envelope::Perc(0.0004f, 0.005f),
        .filter = FilterKind::Highpass, .cutoff = 6000.0f, .gain = 0.25f, .seed = 13}
      .MixInto(m);
}

void Click4(Mixer& m) {  // a rounded, upward "blip"
  Voice{.env = Envelope::Perc(0.003f, 0.06f), .pitch = Sweep::Exp(600.0f, 1000.0f, 0.04f),
        .gain = 0.8f}
      .MixInto(m);
  Voice{.source = Source::Triangle, .env = Envelope::Perc(0.002f, 0.03f),
        .pitch = Sweep::Exp(1200.0f, 2000.0f, 0.04f), .gain = 0.15f}
      .MixInto(m);
}

void CoinAdd(Mixer& m) {  // two bright rising chimes and a glint
  Bell(m, 0.0f, Note(83), 0.25f, 0.7f);   // B5
  Bell(m, 0.07f, Note(88), 0.5f, 0.8f);   // E6
  Voice{.source = Source::Square, .start = 0.07f, .env = Envelope::Perc(0.003f, 0.12f),
        .pitch = Note(88), .filter = FilterKind::Lowpass, .cutoff = 6000.0f, .gain = 0.12f}
      .MixInto(m);
  Sparkle(m, 0.09f, 0.25f, 4, 5000.0f, 7500.0f, 0.12f, 21);
}

void CoinSpend(Mixer& m) {  // a falling pair of duller chimes over coins dropping on a counter
  Bell(m, 0.0f, Note(76), 0.2f, 0.6f);   // E5
  Bell(m, 0.09f, Note(71), 0.35f, 0.7f);  // B4
  constexpr float kBounces[] = {0.14f, 0.23f, 0.29f, 0.33f, 0.355f};
  float g = 0.35f;
  for (float t : kBounces) {
    Bell(m, t, 2600.0f, 0.05f, g);
    Voice{.source = Source::White, .start = t, .env = Envelope::Perc(0.0005f, 0.012f),
          .filter = FilterKind::Bandpass, .cutoff = 4200.0f, .q = 2.0f, .gain = g * 0.6f,
          .seed = 31}
        .MixInto(m);
    g *= 0.7f;
  }
}

void PanelOpen(Mixer& m) {  // air rushing upwards
  NoiseSweep(m, 0.0f, 0.22f, 0.2f, Sweep::Exp(350.0f, 3200.0f, 0.38f), 1.2f, 1.0f, 41);
  Voice{.start = 0.02f, .env = Envelope(0.2f, 0.2f, 0.0f, 0.01f),
        .pitch = Sweep::Exp(300.0f, 900.0f, 0.35f), .gain = 0.08f}
      .MixInto(m);
}

void PanelClose(Mixer& m) {  // air rushing downwards
  NoiseSweep(m, 0.0f, 0.12f, 0.3f, Sweep::Exp(3200.0f, 350.0f, 0.38f), 1.2f, 1.0f, 42);
  Voice{.start = 0.02f, .env = Envelope(0.1f, 0.3f, 0.0f, 0.01f),
        .pitch = Sweep::Exp(900.0f, 300.0f, 0.35f), .gain = 0.08f}
      .MixInto(m);
}

void Pop(Mixer& m) {  // a round mouth-pop, quick upward pitch
  instruments::Pop(m, 0.0f, 350.0f, 1100.0f, 0.09f, 0.9f);
  Voice{.source = Source::White, .env = Envelope::Perc(0.0005f, 0.004f),
        .filter = FilterKind::Bandpass, .cutoff = 3000.0f, .q = 1.5f, .gain = 0.3f, .seed = 51}
      .MixInto(m);
}

void Whoosh(Mixer& m) {  // a quick slide past
  NoiseSweep(m, 0.0f, 0.1f, 0.18f, Sweep({{0.0f, 700.0f}, {0.12f, 2600.0f}, {0.28f, 900.0f}}, true),
             1.5f, 1.0f, 61);
}

}  // namespace fp::art::recipes
