#pragma once
// PngEncoder: writes RGBA pixels as a PNG file quickly (zlib at its fastest level, no row
// filters): screenshots are test pictures, read back by tools, so speed beats size.
#include <cstdint>
#include <string>

namespace fp::sdl {

class PngEncoder {
 public:
  // False (with the reason in `error`) when the file cannot be written.
  static bool WriteFile(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error);
};

}  // namespace fp::sdl
