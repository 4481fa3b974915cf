/*
 * Encodes a bitmap as a PNG through stb_image_write, whose function bodies the define below
 * compiles into this source.
 */
#include "art/tools/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace fp::art {

bool PngWriter::Write(const std::string& path, const Bitmap& bitmap) {
  if (bitmap.Empty()) return false;
  // Rows are contiguous, so the stride is width * 4.
  return stbi_write_png(path.c_str(), bitmap.Width(), bitmap.Height(), 4, bitmap.Data().data(),
                        bitmap.Width() * 4) != 0;
}

}  // namespace fp::art
