#pragma once
// VibrationService: the device's vibration motor. Every request is counted and the latest ones
// are kept (tests look at them; a long game would otherwise keep each one it ever made); a
// backend may also rumble a real haptic device.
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
  // At least the latest kKept requests, oldest first (at most twice as many).
  static constexpr std::size_t kKept = 256;
  const std::vector<Request>& requests() const { return requests_; }
  // Requests since the start or the last ClearRequests().
  uint64_t count() const { return count_; }
  void ClearRequests() {
    requests_.clear();
    count_ = 0;
  }

 protected:
  // The backend's motor; the base class does nothing.
  virtual void Rumble(long /*milliseconds*/) {}

 private:
  void Record(Request r);

  std::vector<Request> requests_;
  uint64_t count_ = 0;
};

}  // namespace fp
