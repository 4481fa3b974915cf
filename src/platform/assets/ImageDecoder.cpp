#include "platform/assets/ImageDecoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/engine/Log.h"

namespace fp {
namespace {

bool IsPng(std::span<const uint8_t> b) {
  static constexpr uint8_t kSig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  return b.size() >= 8 && std::memcmp(b.data(), kSig, 8) == 0;
}

// Every chunk of a PNG up to its end chunk fits in the bytes there are. The decoder sizes its
// buffer from the lengths the chunks claim before reading them, so a few bytes could claim
// gigabytes; a chunk header cut short is read as if zeros followed, and claims as much.
bool PngChunksFit(std::span<const uint8_t> b) {
  std::size_t at = 8;
  while (at < b.size()) {
    if (b.size() - at < 12) return false;
    const uint64_t length = (uint64_t{b[at]} << 24) | (uint64_t{b[at + 1]} << 16) | (uint64_t{b[at + 2]} << 8) | b[at + 3];
    if (length > b.size() - at - 12) return false;
    if (std::memcmp(b.data() + at + 4, "IEND", 4) == 0) return true;  // what follows is never read
    at += 12 + static_cast<std::size_t>(length);
  }
  return true;
}

bool IsJpeg(std::span<const uint8_t> b) { return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff; }

std::string Reason() {
  const char* r = stbi_failure_reason();
  return r ? r : "unknown";
}

std::shared_ptr<Texture2D> Refuse(const std::string& why, std::string* error) {
  Log::Error("image refused: " + why);
  if (error) *error = why;
  return nullptr;
}

}  // namespace

std::shared_ptr<Texture2D> ImageDecoder::Decode(std::span<const uint8_t> bytes, std::string* error) const {
  if (error) error->clear();
  if (!IsPng(bytes) && !IsJpeg(bytes)) return Refuse("not a PNG or JPEG file (" + std::to_string(bytes.size()) + " bytes)", error);
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Refuse("file too large", error);
  const int length = static_cast<int>(bytes.size());
  if (IsPng(bytes) && !PngChunksFit(bytes)) return Refuse("a PNG chunk runs past the end of the file", error);

  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
    return Refuse(std::string("unreadable header: ") + Reason(), error);
  }
  const int64_t pixels = int64_t{w} * int64_t{h};
  if (w <= 0 || h <= 0) return Refuse("empty picture", error);
  if (pixels > maxPixels) {
    return Refuse(std::to_string(w) + "x" + std::to_string(h) + " pixels is over the cap of " + std::to_string(maxPixels),
                  error);
  }

  int dw = 0, dh = 0;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &dw, &dh, &channels, 4);
  if (!data) return Refuse(std::string("broken picture data: ") + Reason(), error);
  if (dw != w || dh != h) {
    stbi_image_free(data);
    return Refuse("picture size changed while decoding", error);
  }
  auto tex = std::make_shared<Texture2D>();
  tex->width = w;
  tex->height = h;
  tex->rgba.assign(data, data + static_cast<std::size_t>(pixels) * 4);
  stbi_image_free(data);
  return tex;
}

std::shared_ptr<Texture2D> ImageDecoder::DecodeFile(const std::filesystem::path& path, std::string* error) const {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return Refuse("cannot open " + path.string() + ": " + ec.message(), error);
  // Compressed data is never larger than a few bytes per pixel; anything bigger is not ours.
  if (size > static_cast<uintmax_t>(maxPixels) * 8 + 65536) return Refuse(path.string() + " is too large", error);
  std::ifstream in(path, std::ios::binary);
  if (!in) return Refuse("cannot open " + path.string(), error);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes, error);
}

std::shared_ptr<Texture2D> DecodeImage(std::span<const uint8_t> bytes, std::string* error) {
  return ImageDecoder{}.Decode(bytes, error);
}

}  // namespace fp
