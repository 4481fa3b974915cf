/*
 * Synthesises two long loops into a caller's Mixer: café background noise and a short tune.
 * Ambience lays noise beds under chatter, crockery and steam, and fits the beds, chatter and
 * spoons to the Mixer's length. Music instead writes a fixed eight bars: a melody table over four
 * repeating chords, with bass and drums. The helpers build short-lived voices and mix them
 * straight in, sharing no state but the Mixer. Random choices start from fixed seeds, so the seeds
 * and the order of draws are part of the sound.
 */
#include "art/sound/BackgroundSounds.h"

#include <array>
#include <cstdint>

#include "art/sound/FormantVoice.h"
#include "art/sound/Instruments.h"
#include "art/sound/Mixer.h"
#include "art/sound/Noise.h"
#include "art/sound/Voice.h"

namespace fp::art::recipes {

using namespace instruments;

namespace {

// Level 1 from the first sample until the gate ends. An attack or release here would make the bed
// dip where its two ends are crossfaded.
constexpr Envelope kHeld(0.0f, 0.0f, 1.0f, 0.0f);
constexpr float kSeam = 0.5f;

// Renders half a second more than the loop holds; that surplus is the material for the crossfade.
// The voice is a copy, and whatever envelope and gate the caller gave it are replaced.
void SeamlessBed(Mixer& m, Voice v, float gain, float pan) {
  const int fade = Mixer::FramesFor(kSeam);
  v.env = kHeld;
  // The extra 0.01 s keeps the gate open past the last rendered frame, since with no release the
  // level drops to 0 at once.
  v.gate = m.Seconds() + kSeam + 0.01f;
  m.MixSeamless(v.Render(m.Frames() + fade), fade, gain, pan);
}

// Formant centres in Hz, lowest first.
struct Vowel {
  float f1, f2, f3;
};
constexpr std::array<Vowel, 5> kVowels = {{{730.0f, 1090.0f, 2440.0f},
                                           {530.0f, 1840.0f, 2480.0f},
                                           {270.0f, 2290.0f, 3010.0f},
                                           {570.0f, 840.0f, 2410.0f},
                                           {300.0f, 870.0f, 2240.0f}}};

// One distant guest chatting: phrases of a few muffled syllables with pauses between.
void Talker(Mixer& m, float baseHz, float gain, float pan, std::uint32_t seed) {
  Noise rng(seed);
  float t = rng.Range(0.0f, 1.0f);
  const float end = m.Seconds();
  while (t < end) {
    // With a draw in [0, 1) this gives 3 to 8 syllables: 0.5 * 6 truncates to 3, making 6.
    const int syllables = 3 + static_cast<int>(rng.Uniform() * 6.0f);
    for (int s = 0; s < syllables && t < end; ++s) {
      const float len = rng.Range(0.1f, 0.24f);
      // Each syllable glides from one vowel to another, and both may be the same. The % 5 keeps
      // the index inside the table even if a draw reaches 1.
      const Vowel& a = kVowels[static_cast<std::size_t>(rng.Uniform() * 5.0f) % 5];
      const Vowel& b = kVowels[static_cast<std::size_t>(rng.Uniform() * 5.0f) % 5];
      const float hz = baseHz * rng.Range(0.85f, 1.2f);
      // The time in milliseconds is added to the seed so that successive syllables get different
      // breath noise; t grows by at least 0.12 s each time, so the sum changes.
      FormantVoice{.start = t,
                   .gate = len,
                   .env = Envelope(0.03f, 0.05f, 0.8f, 0.05f),
                   .pitch = Sweep::Exp(hz, hz * rng.Range(0.85f, 1.1f), len),
                   .vibratoSemitones = 0.0f,
                   .f1 = Sweep::Exp(a.f1, b.f1, len),
                   .f2 = Sweep::Exp(a.f2, b.f2, len),
                   .f3 = Sweep::Exp(a.f3, b.f3, len),
                   .breath = 0.25f,
                   .upper = 0.35f,
                   .gain = gain * rng.Range(0.6f, 1.0f),
                   .pan = pan,
                   .seed = seed + static_cast<std::uint32_t>(t * 1000.0f)}
          .MixInto(m);
      // The gap can be as short as 0.02 s while the release lasts 0.05 s, so neighbouring
      // syllables may blur into each other.
      t += len + rng.Range(0.02f, 0.1f);
    }
    // Comes on top of the last syllable's gap, so phrases lie about 0.62 to 1.7 s apart.
    t += rng.Range(0.6f, 1.6f);
  }
}

}  // namespace

void Ambience(Mixer& m) {
  // A café heard from the counter: room tone, murmuring guests, cups and plates now and then.
  // Events that run past the end wrap round to the start, the beds crossfade over the seam.
  SeamlessBed(m, Voice{.source = Source::Pink, .filter = FilterKind::Lowpass, .cutoff = 600.0f,
                       .seed = 1401},
              0.35f, -1.0f);
  // Same settings as the left bed but another seed, so the two sides differ and the room sounds
  // wide instead of collapsing to the centre.
  SeamlessBed(m, Voice{.source = Source::Pink, .filter = FilterKind::Lowpass, .cutoff = 600.0f,
                       .seed = 1402},
              0.35f, 1.0f);
  // The crowd's wash of voices: darker noise breathing at a talking pace.
  SeamlessBed(m, Voice{.source = Source::Brown, .tremoloHz = 3.7f, .tremoloDepth = 0.5f,
                       .filter = FilterKind::Bandpass, .cutoff = 450.0f, .q = 0.8f,
                       .seed = 1403},
              0.3f, 0.0f);
  Talker(m, 120.0f, 0.22f, -0.5f, 1411);
  Talker(m, 210.0f, 0.18f, 0.45f, 1412);
  Talker(m, 165.0f, 0.12f, 0.1f, 1413);
  Talker(m, 240.0f, 0.1f, -0.2f, 1414);

  Noise rng(1421);
  for (int i = 0; i < 5; ++i) {  // spoons on cups, sometimes twice
    // One spoon falls at random within each fifth of the loop, which prevents bunching: in a 10 s
    // loop, i = 2 lands between 4 and 6 s.
    const float t = m.Seconds() * (static_cast<float>(i) + rng.Uniform()) / 5.0f;
    const float hz = rng.Range(2500.0f, 4200.0f);
    const float pan = rng.Range(-0.7f, 0.7f);
    Bell(m, t, hz, rng.Range(0.2f, 0.35f), 0.1f, pan);
    // Strikes 0, 2 and 4 get a softer second tap 0.09 s later, tuned 2% higher so it isn't an
    // exact copy.
    if (i % 2 == 0) Bell(m, t + 0.09f, hz * 1.02f, 0.2f, 0.06f, pan);
  }
  // These times are in seconds and don't scale with the loop, unlike the spoons.
  for (float t : {2.3f, 6.1f}) {  // a plate set down in the kitchen
    Voice{.source = Source::White, .start = t, .env = Envelope::Perc(0.001f, 0.05f),
          .filter = FilterKind::Bandpass, .cutoff = 1200.0f, .q = 1.5f, .gain = 0.12f,
          .pan = 0.6f, .seed = 1431}
        .MixInto(m);
    Bell(m, t, 900.0f, 0.12f, 0.05f, 0.6f);
  }
  // The espresso machine steaming once in a while.
  Voice{.source = Source::White, .start = 4.0f, .gate = 1.2f,
        .env = Envelope(0.3f, 0.2f, 0.8f, 0.4f), .filter = FilterKind::Bandpass,
        .cutoff = 3500.0f, .q = 0.9f, .gain = 0.012f, .pan = -0.6f, .seed = 1441}
      .MixInto(m);
}

namespace {

// The tune therefore lasts 8 * 4 * 0.5 = 16 s, and a loop of another length would not join on the
// beat.
constexpr float kBeat = 0.5f;  // 120 beats per minute, four beats a bar, eight bars

struct Tone {
  float beat;    // from the start of the tune
  float beats;   // length
  int midi;
};

// The tune over C - Am - F - G, twice; the last bar leads back into the first.
constexpr Tone kMelody[] = {
    {0.0f, 0.5f, 76}, {0.5f, 0.5f, 79}, {1.0f, 1.0f, 84}, {2.0f, 0.5f, 79}, {2.5f, 0.5f, 76},
    {3.0f, 1.0f, 79},                                                         // C
    {4.0f, 1.0f, 81}, {5.0f, 0.5f, 84}, {5.5f, 0.5f, 81}, {6.0f, 2.0f, 76},  // Am
    {8.0f, 0.5f, 77}, {8.5f, 0.5f, 81}, {9.0f, 1.0f, 84}, {10.0f, 0.5f, 81}, {10.5f, 0.5f, 77},
    {11.0f, 1.0f, 81},                                                          // F
    {12.0f, 1.5f, 79}, {13.5f, 0.5f, 81}, {14.0f, 0.5f, 83}, {14.5f, 0.5f, 81},
    {15.0f, 1.0f, 79},                                                          // G
    {16.0f, 0.5f, 76}, {16.5f, 0.5f, 79}, {17.0f, 1.0f, 84}, {18.0f, 0.5f, 86}, {18.5f, 0.5f, 84},
    {19.0f, 1.0f, 79},                                                          // C
    {20.0f, 0.5f, 81}, {20.5f, 0.5f, 84}, {21.0f, 1.0f, 88}, {22.0f, 0.5f, 86}, {22.5f, 0.5f, 84},
    {23.0f, 1.0f, 81},                                                          // Am
    {24.0f, 0.5f, 77}, {24.5f, 0.5f, 81}, {25.0f, 0.5f, 84}, {25.5f, 0.5f, 86}, {26.0f, 1.0f, 84},
    {27.0f, 1.0f, 81},                                                          // F
    {28.0f, 1.0f, 79}, {29.0f, 0.5f, 83}, {29.5f, 0.5f, 86}, {30.0f, 1.0f, 86}, {31.0f, 0.5f, 83},
    {31.5f, 0.5f, 79},                                                          // G
};

// Pitches are MIDI note numbers. The middle voices are inverted to stay between 59 and 69, so they
// move little from chord to chord: C to Am changes only 67 to 69.
struct Chord {
  int root;                 // bass note
  std::array<int, 3> tones;  // the middle voices
};
constexpr std::array<Chord, 4> kChords = {{{48, {60, 64, 67}},    // C
                                           {45, {60, 64, 69}},    // Am
                                           {41, {60, 65, 69}},    // F
                                           {43, {59, 62, 67}}}};  // G

// Beats to seconds, for positions and lengths alike: beat 5.5 is 2.75 s.
float At(float beat) { return beat * kBeat; }

void Lead(Mixer& m, const Tone& n) {
  const float hz = Note(n.midi);
  // Held for 80% of the written length to separate the notes: half a beat is 0.25 s, held for 0.2
  // s, with the 0.1 s release just reaching into the next note.
  const float gate = At(n.beats) * 0.8f;
  Voice{.source = Source::Triangle, .start = At(n.beat), .gate = gate,
        .env = Envelope(0.008f, 0.2f, 0.6f, 0.1f), .pitch = hz, .vibratoHz = 5.5f,
        .vibratoSemitones = 0.08f, .gain = 0.3f, .pan = 0.25f}
      .MixInto(m);
  // A quiet pulse adds edge to the triangle. Its cutoff follows the pitch, so high and low notes
  // keep a similar tone; both layers need the same gate and vibrato to sound as one instrument.
  Voice{.source = Source::Square, .start = At(n.beat), .gate = gate,
        .env = Envelope(0.008f, 0.15f, 0.4f, 0.1f), .pitch = hz, .pulseWidth = 0.25f,
        .vibratoHz = 5.5f, .vibratoSemitones = 0.08f, .filter = FilterKind::Lowpass,
        .cutoff = hz * 3.0f, .gain = 0.07f, .pan = 0.25f}
      .MixInto(m);
}

void Drums(Mixer& m, float bar) {
  for (int beat = 0; beat < 4; ++beat) {
    // Bar 2, beat 3 is beat 11 of the tune, at 5.5 s.
    const float t = At(bar * 4.0f + static_cast<float>(beat));
    if (beat % 2 == 0) {  // soft kick
      Voice{.start = t, .env = Envelope::Perc(0.001f, 0.18f),
            .pitch = Sweep::Exp(130.0f, 50.0f, 0.08f), .gain = 0.45f}
          .MixInto(m);
    } else {  // light clap
      Voice{.source = Source::White, .start = t, .env = Envelope::Perc(0.001f, 0.09f),
            .filter = FilterKind::Bandpass, .cutoff = 1800.0f, .q = 0.8f, .gain = 0.2f,
            .pan = -0.1f, .seed = 1501}
          .MixInto(m);
    }
    // The seeds run from 1510 to 1517 within a bar, so its eight shakes differ, and the same eight
    // return in the next bar.
    for (int half = 0; half < 2; ++half) {  // shaker on the eighths, accented off the beat
      Voice{.source = Source::White, .start = t + At(0.5f * static_cast<float>(half)),
            .env = Envelope::Perc(0.002f, half == 1 ? 0.045f : 0.025f),
            .filter = FilterKind::Highpass, .cutoff = 7000.0f,
            .gain = half == 1 ? 0.12f : 0.06f, .pan = 0.3f,
            .seed = 1510u + static_cast<std::uint32_t>(beat * 2 + half)}
          .MixInto(m);
    }
  }
}

}  // namespace

void Music(Mixer& m) {
  for (const Tone& n : kMelody) Lead(m, n);
  for (int bar = 0; bar < 8; ++bar) {
    // Four chords cover eight bars, so bar 5 uses entry 1, Am.
    const Chord& c = kChords[static_cast<std::size_t>(bar % 4)];
    const float b = static_cast<float>(bar) * 4.0f;
    constexpr int kWalk[] = {0, 7, 12, 7};  // root, fifth, octave, fifth
    for (int beat = 0; beat < 4; ++beat) {
      // Over Am, root 45, the bass plays 45, 52, 57, 52.
      Pluck(m, At(b + static_cast<float>(beat)), Note(c.root + kWalk[beat]), 0.6f, 0.45f,
            -0.05f, 4.0f);
      for (int tone : c.tones) {  // off-beat marimba chords
        Pluck(m, At(b + static_cast<float>(beat) + 0.5f), Note(tone), 0.18f, 0.1f, -0.35f,
              2.0f);
      }
    }
    Drums(m, static_cast<float>(bar));
  }
}

}  // namespace fp::art::recipes
