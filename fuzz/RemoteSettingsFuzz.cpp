// Remote settings from outside: any document is read or refused without a crash, and every
// key then reads as a value of the asked type (its default when refused or of another type).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/RemoteSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fp::Engine* engine = [] {
    fp::Log::SetConsole(false);
    return new fp::Engine();
  }();
  fp::RemoteSettings settings(*engine);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!settings.LoadText(text, "fuzz") && settings.Count() != 0) std::abort();  // refused: nothing kept
  for (const char* key : {"showAds", "updateCounter", "Internet", "nested", ""}) {
    settings.GetInt(key, -7);
    settings.GetBool(key, true);
    settings.GetString(key, "default");
  }
  return 0;
}
