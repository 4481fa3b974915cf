/*
 * Reads the stored switch on each call, so a change applies from the next request.
 */
#include "core/Vibration.h"

#include "core/PrefKeys.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fp {

void Vibration::Vibrate(long milliseconds) {
  if (PlayerPrefs::GetInt(PrefKeys::VibrationPref) != 0) return;
  Device::current().vibration().Vibrate(milliseconds);
}

}  // namespace fp
