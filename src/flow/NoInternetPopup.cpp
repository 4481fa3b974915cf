/*
 * Polls reachability in a coroutine and, while offline, shows the popup, stops game time and
 * silences the listener. Resume reverses this, from the next online check or from Retry.
 */
#include "flow/NoInternetPopup.h"

#include "platform/device/Device.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Time.h"
#include "platform/sdk/RemoteSettings.h"

namespace fp {

void NoInternetPopup::Start() { StartCoroutine(Watch()); }

Routine NoInternetPopup::Watch() {
  // Read once at start: any value but "true" ends the watch for good.
  if (RemoteSettings::current().GetString(kSwitchKey, "true") != "true") co_return;
  for (;;) {
    // Must wait in real time, since a scaled wait would not finish at time scale 0.
    co_await WaitForSecondsRealtime(kCheckEvery);
    if (Online()) {
      Resume();
    } else {
      if (Popup) Popup->SetActive(true);
      Time::set_timeScale(0);
      AudioListener::set_volume(0);
    }
  }
}

void NoInternetPopup::Retry() {
  if (Online()) Resume();
}

bool NoInternetPopup::Online() {
  return Device::current().reachability().Get() != NetworkReachability::NotReachable;
}

void NoInternetPopup::Resume() {
  Time::set_timeScale(1);
  AudioListener::set_volume(1);
  if (Popup) Popup->SetActive(false);
}

std::span<const MessageEntry> NoInternetPopup::Messages() const {
  static constexpr MessageEntry table[] = {Message<&NoInternetPopup::Retry>("Retry")};
  return table;
}

}  // namespace fp
