// Pictures from outside: any bytes are decoded or refused without a crash, and a decoded
// picture has the size its pixels say.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/assets/ImageDecoder.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (fp::Log::SetConsole(false), true);
  (void)quiet;
  fp::ImageDecoder decoder;
  decoder.maxPixels = 1 << 20;  // keeps each run small; the cap itself is what is tested
  std::string error;
  const auto texture = decoder.Decode(std::span<const uint8_t>(data, size), &error);
  if (!texture) return 0;
  if (texture->width <= 0 || texture->height <= 0 ||
      static_cast<int64_t>(texture->width) * texture->height > decoder.maxPixels ||
      texture->rgba.size() != static_cast<size_t>(texture->width) * texture->height * 4) {
    std::abort();
  }
  return 0;
}
