/*
 * Fits a logical picture into a window's pixels at one uniform scale and maps window points back.
 * Fit works out scale, size and offsets once and the other methods only read them, so a resized
 * window needs a new Fit.
 */
#include "platform/sdl/Viewport.h"

#include <algorithm>
#include <cmath>

namespace fp::sdl {

Viewport Viewport::Fit(int logicalWidth, int logicalHeight, int outputWidth, int outputHeight) {
  Viewport v;
  // The minimum of 1 keeps the divisions finite and scale_ above zero, which ToLogical divides by.
  v.logicalWidth_ = std::max(1, logicalWidth);
  v.logicalHeight_ = std::max(1, logicalHeight);
  const int ow = std::max(1, outputWidth);
  const int oh = std::max(1, outputHeight);
  const float sx = static_cast<float>(ow) / static_cast<float>(v.logicalWidth_);
  const float sy = static_cast<float>(oh) / static_cast<float>(v.logicalHeight_);
  v.scale_ = std::min(sx, sy);
  // 1080x1920 in a 1920x1080 window: scale 0.5625, width 607.5 rounded to 608, x (1920 - 608) / 2
  // = 656.
  v.width_ = std::clamp(static_cast<int>(std::lround(static_cast<float>(v.logicalWidth_) * v.scale_)), 1, ow);
  v.height_ = std::clamp(static_cast<int>(std::lround(static_cast<float>(v.logicalHeight_) * v.scale_)), 1, oh);
  v.x_ = (ow - v.width_) / 2;
  v.y_ = (oh - v.height_) / 2;
  return v;
}

Vector2 Viewport::ToLogical(Vector2 output) const {
  const float lx = (output.x - static_cast<float>(x_)) / scale_;
  const float ly = (output.y - static_cast<float>(y_)) / scale_;
  return {lx, static_cast<float>(logicalHeight_) - ly};
}

bool Viewport::Contains(Vector2 output) const {
  return output.x >= static_cast<float>(x_) && output.x < static_cast<float>(x_ + width_) &&
         output.y >= static_cast<float>(y_) && output.y < static_cast<float>(y_ + height_);
}

}  // namespace fp::sdl
