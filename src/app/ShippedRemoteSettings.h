#pragma once
// The remote-settings document the game ships with (data/remote-settings.json), used until
// the data folder holds one of its own.
#include <string_view>

namespace fp {

std::string_view ShippedRemoteSettings();

}  // namespace fp
