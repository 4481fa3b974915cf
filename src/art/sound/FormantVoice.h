#pragma once
// A vocal-ish voice: a buzzing source (plus some breath) through three resonances, the
// formants whose positions make a vowel. Moving them over time turns "ee" into "ah" and the
// like; the customers' reactions are made of these.
#include <cstdint>
#include <vector>

#include "art/sound/Envelope.h"
#include "art/sound/Sweep.h"

namespace fp::art {

class Mixer;

struct FormantVoice {
  float start = 0.0f;
  float gate = 0.3f;
  Envelope env{0.02f, 0.1f, 0.8f, 0.1f};
  Sweep pitch = 220.0f;  // Hz of the buzz
  float vibratoHz = 5.5f;
  float vibratoSemitones = 0.2f;
  Sweep f1 = 700.0f;     // Hz of the first three formants
  Sweep f2 = 1200.0f;
  Sweep f3 = 2600.0f;
  float breath = 0.1f;   // share of noise in the source
  float upper = 1.0f;    // level of the second and third formants: low for a closed, nasal hum
  float gain = 1.0f;
  float pan = 0.0f;
  std::uint32_t seed = 7;

  std::vector<float> Render() const;
  void MixInto(Mixer& mixer) const;
};

}  // namespace fp::art
