#pragma once
// Vibration: the game's vibration calls. Every request is skipped while the player switched
// vibration off ("VibrationPref" = 1); otherwise it reaches the device's vibration service.
namespace fp {

class Vibration {
 public:
  Vibration() = delete;
  static void Vibrate(long milliseconds);
};

}  // namespace fp
