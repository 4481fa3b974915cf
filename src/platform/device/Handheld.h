#pragma once
// Handheld: the engine's default one-shot device vibration, as game code calls it. Callers
// decide the player's vibration setting themselves.
namespace fp {

class Handheld {
 public:
  static void Vibrate();
};

}  // namespace fp
