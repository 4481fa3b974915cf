/*
 * Publishes the three play methods under the names the scene's keyframes call, so each string must
 * keep matching its binding.
 */
#include "level/SoundController.h"

namespace fp {

std::span<const MessageEntry> SoundController::Messages() const {
  static constexpr MessageEntry table[] = {
      Message<&SoundController::BlinkSound>("BlinkSound"),
      Message<&SoundController::BabyLaughSound>("BabyLaughSound"),
      Message<&SoundController::CharacterSound>("CharacterSound"),
  };
  return table;
}

}  // namespace fp
