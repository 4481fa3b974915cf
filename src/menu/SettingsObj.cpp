/*
 * Keeps the sound and vibration switches in step with their saved preferences, leaving the sliding
 * to PanelSlide and the links to MenuLinks. Start applies the saved state once; after that each
 * click on a switch stores the new value and changes the picture together.
 */
#include "menu/SettingsObj.h"

#include "core/PrefKeys.h"
#include "menu/MenuLinks.h"
#include "menu/PanelSlide.h"
#include "platform/device/Handheld.h"
#include "platform/engine/Audio.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fp {
namespace {

void Show(const Ref<Image>& image, const Sprite& sprite) {
  if (Image* i = image.get()) i->sprite = sprite;
}

}  // namespace

void SettingsObj::OnEnable() { PanelSlide::Open(gameObject(), CrossBtn.get()); }

void SettingsObj::Start() {
  // Only the muted state needs work here; otherwise the volume and picture stay as they were.
  if (PlayerPrefs::GetInt(PrefKeys::AudioPref) == 1) {
    AudioListener::set_volume(0);
    Show(AudioBtn, AudioOffBtn);
  }
  // The switch shows what is saved from the first look on.
  if (PlayerPrefs::GetInt(PrefKeys::VibrationPref) != 0) Show(VibBtn, VibOffBtn);
}

void SettingsObj::VibrationControl() {
  // Any value but 0 counts as off, as in Start: a stored 2 shows off, and the first click turns it
  // into 0.
  if (PlayerPrefs::GetInt(PrefKeys::VibrationPref) != 0) {
    PlayerPrefs::SetInt(PrefKeys::VibrationPref, 0);
    Show(VibBtn, VibOnBtn);
  } else {
    PlayerPrefs::SetInt(PrefKeys::VibrationPref, 1);
    Show(VibBtn, VibOffBtn);
  }
  Handheld::Vibrate();
}

void SettingsObj::AudioControl() {
  const int muted = PlayerPrefs::GetInt(PrefKeys::AudioPref);
  if (muted == 1) {
    PlayerPrefs::SetInt(PrefKeys::AudioPref, 0);
    AudioListener::set_volume(1);
    Show(AudioBtn, AudioOnBtn);
  } else if (muted == 0) {
    PlayerPrefs::SetInt(PrefKeys::AudioPref, 1);
    AudioListener::set_volume(0);
    Show(AudioBtn, AudioOffBtn);
  }
}

void SettingsObj::RateUsLink() { MenuLinks::RateUs(); }
void SettingsObj::PrivacyPolicyLink() { MenuLinks::PrivacyPolicy(); }
void SettingsObj::MoreGames() { MenuLinks::MoreGames(); }

void SettingsObj::CrossClick() { PanelSlide::Close(gameObject(), CrossBtn.get(), _MainPanel.get()); }

void SettingsObj::CollectAssets(std::vector<std::string>& out) const {
  for (const Sprite* s : {&VibOnBtn, &VibOffBtn, &AudioOnBtn, &AudioOffBtn}) {
    // An empty sprite is skipped before its data is touched; only an assigned sprite that has no
    // texture is reported by name.
    if (*s && !s->data()->texture) out.push_back(s->name());
  }
}

}  // namespace fp
