#pragma once
// One note or noise burst: a source, an optional sweeping filter and an amplitude envelope.
// Recipes describe sounds as lists of voices with designated initialisers, e.g.
//   Voice{.source = Source::Sine, .start = 0.1f, .env = Envelope::Perc(0.002f, 0.3f),
//         .pitch = Sweep::Exp(880, 660, 0.05f), .gain = 0.5f}.MixInto(mixer);
// Times inside the sweeps count from the voice's own start.
#include <cstdint>
#include <vector>

#include "art/sound/Biquad.h"
#include "art/sound/Envelope.h"
#include "art/sound/Oscillator.h"
#include "art/sound/Sweep.h"

namespace fp::art {

class Mixer;

enum class Source { Sine, Triangle, Saw, Square, White, Pink, Brown };

struct Voice {
  Source source = Source::Sine;
  float start = 0.0f;  // seconds into the mix
  float gate = 0.0f;   // seconds held before the release; 0: the envelope's attack + decay
  Envelope env = Envelope::Perc(0.002f, 0.2f);
  Sweep pitch = 440.0f;  // Hz (ignored by noise sources)
  float pulseWidth = 0.5f;  // Square
  float vibratoHz = 0.0f;
  float vibratoSemitones = 0.0f;
  float tremoloHz = 0.0f;     // amplitude wobble
  float tremoloDepth = 0.0f;  // 0..1 share of the level it takes away at its lowest
  FilterKind filter = FilterKind::None;
  Sweep cutoff = 1000.0f;  // Hz
  float q = 0.707f;
  float gain = 1.0f;
  float pan = 0.0f;
  std::uint32_t seed = 1;    // noise sources
  double phase = 0.0;        // oscillator start, in cycles

  // The voice alone, mono, as long as its envelope (or `frames` samples if that is > 0).
  std::vector<float> Render(int frames = 0) const;
  void MixInto(Mixer& mixer) const;
};

}  // namespace fp::art
