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

void VibrationService::Vibrate(long milliseconds) {
  if (milliseconds <= 0) return;
  requests_.push_back({milliseconds, Frame()});
  Rumble(milliseconds);
}

void VibrationService::VibrateDefault() {
  requests_.push_back({-1, Frame()});
  Rumble(kDefaultVibrationMs);
}

}  // namespace fp
