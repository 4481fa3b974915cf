#pragma once
// An RGBA8 image with straight (not premultiplied) alpha, rows top to bottom, no padding.
#include <cstdint>
#include <vector>

namespace fp::art {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height);  // cleared to transparent black
  // Adopts `data` (width * height * 4 bytes; any other size gives an empty bitmap).
  Bitmap(int width, int height, std::vector<std::uint8_t> data);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  // width * height * 4 bytes.
  const std::vector<std::uint8_t>& Data() const { return data_; }
  std::vector<std::uint8_t>& Data() { return data_; }

  // Pixel access; out-of-range reads return transparent black, writes are ignored.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 c);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> data_;
};

}  // namespace fp::art
