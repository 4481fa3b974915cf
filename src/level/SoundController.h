#pragma once
// SoundController: plays the customer figure's sounds when its animations reach their
// keyframes (the scene binds BlinkSound, BabyLaughSound and CharacterSound to them).
#include "platform/engine/Audio.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class SoundController : public MonoBehaviour {
 public:
  Ref<AudioSource> EyeBlink;
  Ref<AudioSource> BabyLaugh;
  Ref<AudioSource> Character;

  void BlinkSound() { Play(EyeBlink); }
  void BabyLaughSound() { Play(BabyLaugh); }
  void CharacterSound() { Play(Character); }

  std::span<const MessageEntry> Messages() const override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&SoundController::EyeBlink, &SoundController::BabyLaugh,
                        &SoundController::Character>();
  }
  std::string TypeName() const override { return "SoundController"; }

 private:
  static void Play(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->Play();
  }
};

}  // namespace fp
