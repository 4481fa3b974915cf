#pragma once
// SoundManagerObj: the sound service of a scene. It owns the shared audio sources and clips
// (all set in the scene data) and plays short effects through its effects source `A_Source`.
// While it lives it keeps the screen awake and multi-touch off. Other components reach it
// through `instance` (the most recently created service wins) and play its named sources
// directly.
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class SoundManagerObj : public MonoBehaviour {
 public:
  Ref<AudioSource> A_Source;
  std::vector<AudioClip> Clicks;
  std::vector<AudioClip> ParSounds;
  AudioClip CoinAd;
  AudioClip CoinSub;
  AudioClip SheetDown;
  AudioClip SheetUp;
  Ref<AudioSource> juicerMachine;
  Ref<AudioSource> GrindSound;
  Ref<AudioSource> IcecreamSound;
  Ref<AudioSource> BarSound;
  Ref<AudioSource> StarSound;
  Ref<AudioSource> AngrySound;
  Ref<AudioSource> HappySound;
  Ref<AudioSource> ShineSound;
  Ref<AudioSource> SadSound;
  AudioClip CoinSound;
  Ref<GameObject> CannonPar;
  static inline Ref<SoundManagerObj> instance;

  // One-shot on the effects source at full volume; one-shots overlap.
  void Play_BtnEffect(const AudioClip& clip);
  // Restarts the effects source with `clip` at volume 0.75 (looping as the source is set).
  void Play_Loop(const AudioClip& clip);

  // "A random click clip": one of `Clicks`, drawn uniformly.
  void PlayRandomClick();
  // One of `ParSounds`, drawn uniformly (the glass choice).
  void PlayRandomParSound();
  void PlayPanelOpen() { Play_BtnEffect(SheetDown); }
  void PlayPanelClose() { Play_BtnEffect(SheetUp); }

  // The mute rule: "AudioPref" = 1 silences everything through the global listener volume.
  static void ApplyStoredMute();

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void CollectAssets(std::vector<std::string>& out) const override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&SoundManagerObj::A_Source, &SoundManagerObj::juicerMachine,
                        &SoundManagerObj::GrindSound, &SoundManagerObj::IcecreamSound,
                        &SoundManagerObj::BarSound, &SoundManagerObj::StarSound,
                        &SoundManagerObj::AngrySound, &SoundManagerObj::HappySound,
                        &SoundManagerObj::ShineSound, &SoundManagerObj::SadSound,
                        &SoundManagerObj::CannonPar>();
  }

 private:
  void PlayRandom(const std::vector<AudioClip>& clips, const char* what);
};

}  // namespace fp
