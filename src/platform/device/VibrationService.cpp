#include "platform/device/VibrationService.h"

#include "platform/engine/Engine.h"

namespace fp {
namespace {
// Android's default one-shot is about this long.
constexpr long kDefaultVibrationMs = 400;
uint64_t Frame() {
  Engine* e = Engine::TryCurrent();
  return e ? e->time().frameCount : 0;
}
}  // namespace

void VibrationService::Record(Request r) {
  ++count_;
  // Dropping the older half at once keeps the cost of a request constant.
  if (requests_.size() >= 2 * kKept) requests_.erase(requests_.begin(), requests_.end() - kKept);
  requests_.push_back(r);
}

void VibrationService::Vibrate(long milliseconds) {
  if (milliseconds <= 0) return;
  Record({milliseconds, Frame()});
  Rumble(milliseconds);
}

void VibrationService::VibrateDefault() {
  Record({-1, Frame()});
  Rumble(kDefaultVibrationMs);
}

}  // namespace fp
