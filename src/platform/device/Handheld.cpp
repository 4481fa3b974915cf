/*
 * Forwards to whichever vibration service the current engine's Device holds.
 */
#include "platform/device/Handheld.h"

#include "platform/device/Device.h"

namespace fp {

void Handheld::Vibrate() { Device::current().vibration().VibrateDefault(); }

}  // namespace fp
