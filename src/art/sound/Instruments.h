#pragma once
// Small instruments shared by the recipes, each built from voices. Times are seconds into
// the mix, frequencies Hz, gains linear.
#include <cstdint>

#include "art/sound/Sweep.h"

namespace fp::art {

class Mixer;

namespace instruments {

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float Note(int midi);

// A struck metal bar or coin: a few inharmonic sine partials, the high ones dying first.
void Bell(Mixer& m, float start, float hz, float decay, float gain, float pan = 0.0f);
// A plucked note whose brightness closes as it decays (marimba, bass, music lead).
void Pluck(Mixer& m, float start, float hz, float length, float gain, float pan = 0.0f,
           float brightness = 3.0f);
// A short bright tick: a falling ping with a grain of noise.
void Tick(Mixer& m, float start, float hz, float gain, float pan = 0.0f,
          std::uint32_t seed = 3);
// A pitched pop: a sine swept quickly from `fromHz` to `toHz`.
void Pop(Mixer& m, float start, float fromHz, float toHz, float length, float gain,
         float pan = 0.0f);
// A liquid bubble or droplet: a short sine whose pitch rises as it closes.
void Bubble(Mixer& m, float start, float hz, float length, float gain, float pan = 0.0f);
// Band-passed noise moved along `centre`: whooshes and sweeps.
void NoiseSweep(Mixer& m, float start, float attack, float decay, const Sweep& centre, float q,
                float gain, std::uint32_t seed, float pan = 0.0f);
// `count` tiny high pings scattered over [start, start + spread], spread across the stereo
// field; `lowHz`..`highHz` rise from the first to the last.
void Sparkle(Mixer& m, float start, float spread, int count, float lowHz, float highHz,
             float gain, std::uint32_t seed);

}  // namespace instruments
}  // namespace fp::art
