#pragma once
// SettingsObj: the settings panel: the sound and vibration switches and the links to rate the
// game, the privacy policy and the maker's other games. It slides in when enabled and out on
// its close button (PanelSlide).
//
//   first enable      with "AudioPref" 1: listener volume 0 and the sound switch shows off;
//                     the vibration switch shows the saved "VibrationPref"
//   AudioControl      flips "AudioPref" (1 muted, 0 on) with the listener volume and picture
//   VibrationControl  flips "VibrationPref" (1 off, 0 on) and its picture, then vibrates once
//                     whatever the new value, so the player feels the switch
//   RateUsLink        opens the store page and stores "RatePref" 1 (rated or not)
//   PrivacyPolicyLink / MoreGames   open the facade's links
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Image.h"

namespace fp {

class SettingsObj : public MonoBehaviour {
 public:
  Ref<GameObject> _MainPanel;  // the dim backdrop
  Ref<Image> VibBtn, AudioBtn;
  Sprite VibOnBtn, VibOffBtn, AudioOnBtn, AudioOffBtn;
  Ref<GameObject> CrossBtn;

  void OnEnable() override;
  void Start() override;

  void VibrationControl();
  void AudioControl();
  void RateUsLink();
  void PrivacyPolicyLink();
  void MoreGames();
  void CrossClick();

  void CollectAssets(std::vector<std::string>& out) const override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&SettingsObj::_MainPanel, &SettingsObj::VibBtn, &SettingsObj::AudioBtn, &SettingsObj::CrossBtn>();
  }
  std::string TypeName() const override { return "SettingsObj"; }
};

}  // namespace fp
