/*
 * Routes effects and loops through one shared audio source, so each play call sets the clip and
 * volume it needs before starting. The random variants pick a clip and go through Play_BtnEffect.
 * A missing source or an empty list is logged and the sound skipped.
 */
#include "core/SoundManagerObj.h"

#include "core/PrefKeys.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fp {

void SoundManagerObj::Awake() { instance = this; }

void SoundManagerObj::OnEnable() {
  Input::set_multiTouchEnabled(false);
  Screen::set_sleepTimeout(Screen::NeverSleep);
}

// Sets the timeout again on each fixed step, so a change made elsewhere does not last.
void SoundManagerObj::FixedUpdate() { Screen::set_sleepTimeout(Screen::NeverSleep); }

void SoundManagerObj::Play_BtnEffect(const AudioClip& clip) {
  AudioSource* source = A_Source.get();
  if (!source) {
    Log::Error("SoundManagerObj: no effects source; effect " + clip.name() + " skipped");
    return;
  }
  source->clip = clip;
  // Play_Loop leaves the shared source at 0.75, so full volume has to be restored here.
  source->set_volume(1);
  source->PlayOneShot(clip);
}

void SoundManagerObj::Play_Loop(const AudioClip& clip) {
  AudioSource* source = A_Source.get();
  if (!source) {
    Log::Error("SoundManagerObj: no effects source; loop " + clip.name() + " skipped");
    return;
  }
  source->clip = clip;
  source->set_volume(0.75f);
  source->Play();
}

void SoundManagerObj::PlayRandom(const std::vector<AudioClip>& clips, const char* what) {
  // The scene must provide at least one clip; an empty list is a scene error, not a crash.
  if (clips.empty()) {
    Log::Error(std::string("SoundManagerObj: ") + what + " is empty; sound skipped");
    return;
  }
  // Relies on Range leaving out its upper end: three clips must give an index of 0 to 2.
  Play_BtnEffect(clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))]);
}

void SoundManagerObj::PlayRandomClick() { PlayRandom(Clicks, "Clicks"); }
void SoundManagerObj::PlayRandomParSound() { PlayRandom(ParSounds, "ParSounds"); }

void SoundManagerObj::ApplyStoredMute() {
  // Only ever mutes; with any other stored value the listener volume stays as it was.
  if (PlayerPrefs::GetInt(PrefKeys::AudioPref) == 1) AudioListener::set_volume(0);
}

void SoundManagerObj::CollectAssets(std::vector<std::string>& out) const {
  for (const auto* list : {&Clicks, &ParSounds}) {
    for (const AudioClip& c : *list) out.push_back(c.name());
  }
  // Single clips the scene left unset are not listed.
  for (const AudioClip* c : {&CoinAd, &CoinSub, &SheetDown, &SheetUp, &CoinSound}) {
    if (*c) out.push_back(c->name());
  }
}

}  // namespace fp
