#pragma once
// Writes an RGBA8 bitmap as a PNG file (stb_image_write); false on failure.
#include <string>

#include "art/vector/Bitmap.h"

namespace fp::art {

class PngWriter {
 public:
  static bool Write(const std::string& path, const Bitmap& bitmap);
};

}  // namespace fp::art
