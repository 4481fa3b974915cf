#pragma once
// NoInternetPopup: every 10 s of real time it checks the network. Offline, it shows the popup,
// freezes game time (time scale 0) and mutes the sound (listener volume 0); online again, it
// restores both and hides the popup. Leaving the scene while offline leaves time and sound
// frozen: the next scene's watch, or Retry, restores them. The remote setting "Internet"
// switches the watch off for the scene when it is anything but "true".
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace fp {

class NoInternetPopup : public MonoBehaviour {
 public:
  static constexpr float kCheckEvery = 10.0f;  // real seconds
  static constexpr const char* kSwitchKey = "Internet";

  Ref<GameObject> Popup;

  void Start() override;
  // The popup's retry button: back to play at once when the network is there; otherwise the
  // popup stays until the next check.
  void Retry();

  std::span<const MessageEntry> Messages() const override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&NoInternetPopup::Popup>();
  }
  std::string TypeName() const override { return "NoInternetPopup"; }

 private:
  Routine Watch();
  static bool Online();
  void Resume();
};

}  // namespace fp
