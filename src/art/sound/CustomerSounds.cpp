#include "art/sound/CustomerSounds.h"

#include "art/sound/FormantVoice.h"
#include "art/sound/Mixer.h"
#include "art/sound/Voice.h"

namespace fp::art::recipes {

void Blink(Mixer& m) {
  // A tiny soft "plip": a high sine dropping fast, barely there.
  Voice{.env = Envelope::Perc(0.001f, 0.03f), .pitch = Sweep::Exp(2600.0f, 1800.0f, 0.025f), .gain = 0.35f}
      .MixInto(m);
}

void Laugh(Mixer& m) {
  // "Hee-hee-hee": three bright, breathy syllables, each a little lower.
  for (int i = 0; i < 3; ++i) {
    const float t = 0.16f * static_cast<float>(i);
    const float p = 520.0f - 45.0f * static_cast<float>(i);
    FormantVoice{.start = t,
                 .gate = 0.09f,
                 .env = Envelope(0.008f, 0.04f, 0.7f, 0.05f),
                 .pitch = Sweep({{0.0f, p * 1.1f}, {0.1f, p}}, true),
                 .vibratoHz = 7.0f,
                 .vibratoSemitones = 0.3f,
                 .f1 = 320.0f,
                 .f2 = 2400.0f,
                 .f3 = 3100.0f,
                 .breath = 0.35f,
                 .seed = 901u + static_cast<unsigned>(i)}
        .MixInto(m);
  }
}

void CustomerVoice(Mixer& m) {
  // "Mm-hm?": a closed hum, then an open rising "ah", as someone asking for their order.
  FormantVoice{.gate = 0.12f,
               .env = Envelope(0.02f, 0.05f, 0.8f, 0.05f),
               .pitch = 230.0f,
               .f1 = 300.0f,
               .f2 = 1000.0f,
               .f3 = 2400.0f,
               .breath = 0.05f,
               .upper = 0.25f,
               .seed = 911}
      .MixInto(m);
  FormantVoice{.start = 0.17f,
               .gate = 0.16f,
               .env = Envelope(0.02f, 0.06f, 0.85f, 0.08f),
               .pitch = Sweep({{0.0f, 220.0f}, {0.2f, 330.0f}}, true),
               .vibratoHz = 5.0f,
               .vibratoSemitones = 0.2f,
               .f1 = Sweep({{0.0f, 450.0f}, {0.1f, 750.0f}}, true),
               .f2 = 1300.0f,
               .f3 = 2600.0f,
               .breath = 0.08f,
               .seed = 912}
      .MixInto(m);
}

}  // namespace fp::art::recipes
