#pragma once
// VibrationService: the device's vibration motor. Every request is recorded (tests count
// them); a backend may also rumble a real haptic device.
#include <cstdint>
#include <vector>

namespace fp {

class VibrationService {
 public:
  struct Request {
    long milliseconds;  // -1 for the default one-shot
    uint64_t frame;
  };
  virtual ~VibrationService() = default;
  // Vibrates for `milliseconds` (values <= 0 are ignored).
  void Vibrate(long milliseconds);
  // The platform's default one-shot vibration.
  void VibrateDefault();
  const std::vector<Request>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

 protected:
  // The backend's motor; the base class does nothing.
  virtual void Rumble(long /*milliseconds*/) {}

 private:
  std::vector<Request> requests_;
};

}  // namespace fp
