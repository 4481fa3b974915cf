/*
 * Opens the first haptic device that can rumble and plays requests on it. The object holds that
 * device and one reference to SDL's haptic subsystem; the destructor gives back both, the device
 * first.
 */
#include "platform/sdl/HapticVibration.h"

#include <SDL.h>

#include <algorithm>

namespace fp::sdl {

std::unique_ptr<HapticVibration> HapticVibration::Open(std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    *why = SDL_GetError();
    return nullptr;
  }
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (!h) continue;
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
      return std::unique_ptr<HapticVibration>(new HapticVibration(h));
    }
    SDL_HapticClose(h);
  }
  *why = SDL_NumHaptics() > 0 ? "no haptic device can rumble" : "no haptic device";
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return nullptr;
}

HapticVibration::~HapticVibration() {
  SDL_HapticClose(haptic_);
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void HapticVibration::Rumble(long milliseconds) {
  // Zero or a negative length becomes 1 ms, and 20000 becomes 5000.
  const auto ms = static_cast<Uint32>(std::clamp(milliseconds, 1L, 5000L));
  SDL_HapticRumblePlay(haptic_, 0.75f, ms);
}

}  // namespace fp::sdl
