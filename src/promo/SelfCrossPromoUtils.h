#pragma once
// SelfCrossPromoUtils: the cross-promotion cache in the persistent data folder (the last
// accepted descriptor, one icon per kept app) and the pictures made from cached icons.
//
//   GetSettingsFilePath()   <data>/Plinth_SelfCrossPromo.json
//   GetImagePath(3)         <data>/SelfCrossPromo_3.png
//   GetSprite(3)            the sprite of icon 3 (40 pixels per unit), empty if none
//
// Icons are decoded with a pixel cap; a missing, broken or oversized one gives no texture.
// Files are written whole or not at all (a temporary file renamed into place).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/engine/Sprite.h"

namespace fp::Plinth::SelfCrossPromo {

class SelfCrossPromoUtils {
 public:
  SelfCrossPromoUtils() = delete;
  static constexpr const char* kDescriptorFile = "Plinth_SelfCrossPromo.json";
  static constexpr float kPixelsPerUnit = 40;
  // Icons larger than this many pixels are refused (a 1024 x 1024 icon is the largest kept).
  static constexpr int64_t kMaxIconPixels = int64_t{1024} * 1024;

  static std::filesystem::path GetSettingsFilePath();
  static bool ConfigFileExists();
  static std::filesystem::path GetImagePath(int index);
  // The decoded picture of a PNG or JPEG file; null when the file is missing or not usable.
  static std::shared_ptr<Texture2D> LoadPNG(const std::filesystem::path& filePath);
  // A sprite of a copy of the whole texture, pivot at its centre; empty for a null texture.
  static Sprite SpriteFromTex2d(const std::shared_ptr<Texture2D>& texture);
  static Sprite GetSprite(int index);

  // Whether `bytes` decode as a picture within the icon cap; `error` says why not.
  static bool IsUsableIcon(std::span<const uint8_t> bytes, std::string* error);

  // Files of the cache. Reads give nothing for a missing or unreadable file; writes and
  // deletes log what failed and return false.
  static bool FileExists(const std::filesystem::path& path);
  static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
  static bool WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
  static bool WriteAllText(const std::filesystem::path& path, std::string_view text);
  static bool Delete(const std::filesystem::path& path);
};

}  // namespace fp::Plinth::SelfCrossPromo
