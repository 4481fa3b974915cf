/*
 * Maps the descriptor and the icon indexes to files in the persistent data folder, and reads,
 * writes and decodes them. Icons are stored by position and not by app, so an index has meaning
 * only together with the descriptor saved beside them. Text and icons both go through
 * WriteAllBytes, which renames a finished temporary file over the target. File failures come back
 * as empty results or false, not as exceptions.
 */
#include "promo/SelfCrossPromoUtils.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/assets/ImageDecoder.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"

namespace fp::Plinth::SelfCrossPromo {

std::filesystem::path SelfCrossPromoUtils::GetSettingsFilePath() {
  return Device::current().persistentDataPath / kDescriptorFile;
}

bool SelfCrossPromoUtils::ConfigFileExists() { return FileExists(GetSettingsFilePath()); }

std::filesystem::path SelfCrossPromoUtils::GetImagePath(int index) {
  return Device::current().persistentDataPath / ("SelfCrossPromo_" + std::to_string(index) + ".png");
}

std::shared_ptr<Texture2D> SelfCrossPromoUtils::LoadPNG(const std::filesystem::path& filePath) {
  if (!FileExists(filePath)) return nullptr;
  ImageDecoder decoder;
  decoder.maxPixels = kMaxIconPixels;
  std::string error;
  auto texture = decoder.DecodeFile(filePath, &error);
  if (!texture) Log::Warning("SelfCrossPromo: cached icon " + filePath.string() + " not usable: " + error);
  return texture;
}

Sprite SelfCrossPromoUtils::SpriteFromTex2d(const std::shared_ptr<Texture2D>& texture) {
  if (!texture) return {};
  // The sprite gets its own texture, so the caller's is not touched by the version set next.
  auto copy = std::make_shared<Texture2D>(*texture);
  copy->version = 1;
  return Sprite::FromTexture(std::move(copy), kPixelsPerUnit, {0.5f, 0.5f}, "SelfCrossPromo icon");
}

Sprite SelfCrossPromoUtils::GetSprite(int index) { return SpriteFromTex2d(LoadPNG(GetImagePath(index))); }

bool SelfCrossPromoUtils::IsUsableIcon(std::span<const uint8_t> bytes, std::string* error) {
  ImageDecoder decoder;
  decoder.maxPixels = kMaxIconPixels;
  return decoder.Decode(bytes, error) != nullptr;
}

bool SelfCrossPromoUtils::FileExists(const std::filesystem::path& path) {
  // The error_code form does not throw, so a path that cannot be examined counts as missing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> SelfCrossPromoUtils::ReadAllText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

bool SelfCrossPromoUtils::WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  // A killed app must not leave half a file that later reads as a broken cache.
  std::filesystem::path temp = path;
  // Placed beside the target so that the rename stays within one folder: icon 3 is first
  // SelfCrossPromo_3.png.part.
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers both as
    // well as the flush. The enclosing block closes the file before the rename.
    if (!out.flush()) {
      Log::Error("SelfCrossPromo: cannot write " + path.string());
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Error("SelfCrossPromo: cannot write " + path.string() + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool SelfCrossPromoUtils::WriteAllText(const std::filesystem::path& path, std::string_view text) {
  return WriteAllBytes(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

bool SelfCrossPromoUtils::Delete(const std::filesystem::path& path) {
  std::error_code ec;
  // Removing a file that does not exist sets no error, so Delete returns true for it.
  std::filesystem::remove(path, ec);
  if (ec) Log::Error("SelfCrossPromo: cannot delete " + path.string() + ": " + ec.message());
  return !ec;
}

}  // namespace fp::Plinth::SelfCrossPromo
