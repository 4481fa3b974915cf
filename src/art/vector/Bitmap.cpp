/*
 * Stores pixels in one flat byte buffer that both constructors size to width * height * 4, the
 * length At and Set rely on when they turn checked coordinates into an offset.
 */
#include "art/vector/Bitmap.h"

#include <algorithm>
#include <utility>

namespace fp::art {

Bitmap::Bitmap(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      data_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0) {}

Bitmap::Bitmap(int width, int height, std::vector<std::uint8_t> data) {
  // Returning early leaves the default zero dimensions, so Empty() reports the mismatch.
  if (width <= 0 || height <= 0 || data.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) return;
  width_ = width;
  height_ = height;
  data_ = std::move(data);
}

Rgba8 Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // Widening before multiplying avoids int overflow; at width 10, pixel (3, 2) starts at (2 * 10 +
  // 3) * 4 = 92.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
  return {data_[i], data_[i + 1], data_[i + 2], data_[i + 3]};
}

void Bitmap::Set(int x, int y, Rgba8 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
  data_[i] = c.r;
  data_[i + 1] = c.g;
  data_[i + 2] = c.b;
  data_[i + 3] = c.a;
}

}  // namespace fp::art
