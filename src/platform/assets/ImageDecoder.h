#pragma once
// ImageDecoder: PNG and JPEG files into engine textures (RGBA8, straight alpha, rows top to
// bottom). The picture's size is read from its header before any pixel is decoded, so an
// oversized picture costs nothing; a broken or oversized one is refused with a logged error
// and a null result. Never throws, never crashes on bad bytes.
//
//   ImageDecoder decoder;                       // cap: 4096 x 4096 pixels
//   decoder.maxPixels = 1 << 20;                // or any other cap
//   auto tex = decoder.Decode(bytes, &error);   // null on refusal, `error` says why
//   auto tex = DecodeImage(bytes, &error);      // the same with the default cap
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/Sprite.h"

namespace fp {

class ImageDecoder {
 public:
  static constexpr int64_t kDefaultMaxPixels = int64_t{4096} * 4096;
  int64_t maxPixels = kDefaultMaxPixels;

  std::shared_ptr<Texture2D> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr) const;
  std::shared_ptr<Texture2D> DecodeFile(const std::filesystem::path& path, std::string* error = nullptr) const;
};

std::shared_ptr<Texture2D> DecodeImage(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace fp
