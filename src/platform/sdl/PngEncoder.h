#pragma once
// PngEncoder: writes RGBA pixels as a PNG file quickly (zlib at its fastest level, no row
// filters, bands of rows compressed side by side on a few threads): screenshots are test
// pictures, read back by tools, so speed beats size. Rows can be handed over a band at a
// time, so no copy of the whole picture need exist; the reader is called on the calling
// thread only.
#include <cstdint>
#include <functional>
#include <string>

namespace fp::sdl {

class PngEncoder {
 public:
  // Fills `rows` rows from row `y` down into `pixels`, each of width * 4 RGBA bytes, row to
  // row `pitch` bytes apart; false when they cannot be had.
  using RowReader = std::function<bool(int y, int rows, uint8_t* pixels, int pitch)>;

  // False (with the reason in `error`) when the file cannot be written.
  static bool WriteFile(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error);
  // The same, with the rows read a band at a time (top to bottom, each row once).
  static bool WriteFile(const std::string& path, int width, int height, const RowReader& read, std::string* error);
};

}  // namespace fp::sdl
