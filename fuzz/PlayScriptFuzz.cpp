// Play scripts from outside: any text is read without a crash, and a script that reads
// writes back to text that reads to the same script.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = fp::PlayScript::Parse(text, error);
  if (!script) return 0;
  const std::string formatted = script->Format();
  const auto again = fp::PlayScript::Parse(formatted, error);
  if (!again || !(*again == *script) || again->Format() != formatted) std::abort();
  return 0;
}
