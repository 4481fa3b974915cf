#pragma once
// HapticVibration: the device vibration service on SDL's haptic devices: every request is
// recorded (as by the base service) and rumbles the first haptic device for its duration.
#include <memory>
#include <string>

#include "platform/device/VibrationService.h"

struct _SDL_Haptic;

namespace fp::sdl {

class HapticVibration final : public VibrationService {
 public:
  // The first rumble-capable device, or null (with the reason) when there is none.
  static std::unique_ptr<HapticVibration> Open(std::string* why);
  ~HapticVibration() override;
  HapticVibration(const HapticVibration&) = delete;
  HapticVibration& operator=(const HapticVibration&) = delete;

 protected:
  void Rumble(long milliseconds) override;

 private:
  explicit HapticVibration(_SDL_Haptic* haptic) : haptic_(haptic) {}
  _SDL_Haptic* haptic_;
};

}  // namespace fp::sdl
