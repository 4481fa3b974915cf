#pragma once
// An ADSR amplitude envelope evaluated at a time, for a note held for `gate` seconds.
//
//   attack   seconds rising from 0 to 1
//   decay    seconds falling from 1 towards `sustain` (about -60 dB of the way there)
//   sustain  level held while the note is held
//   release  seconds falling from the level at note-off to exactly 0
// A percussive envelope has sustain 0: it has died away by attack + decay.

namespace fp::art {

class Envelope {
 public:
  constexpr Envelope() = default;
  constexpr Envelope(float attack, float decay, float sustain, float release)
      : attack_(attack), decay_(decay), sustain_(sustain), release_(release) {}

  static constexpr Envelope Perc(float attack, float decay) {
    return Envelope(attack, decay, 0.0f, 0.004f);
  }

  // Level in [0, 1] at `t` seconds after note-on; `gate` <= 0 means attack + decay.
  float At(float t, float gate) const;
  // Seconds until the level is 0 for good.
  float Length(float gate) const;

 private:
  float Held(float t) const;
  float Gate(float gate) const;

  float attack_ = 0.002f;
  float decay_ = 0.1f;
  float sustain_ = 0.0f;
  float release_ = 0.01f;
};

}  // namespace fp::art
