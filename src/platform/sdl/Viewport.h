#pragma once
// Viewport: where the logical screen (EngineConfig screenWidth x screenHeight, portrait) sits
// in a window's drawable pixels: scaled uniformly to fit and centred, with letterbox bars
// on the two sides that do not fit. Pure arithmetic, no SDL.
//
//   Fit(logicalW, logicalH, outputW, outputH)   the letterboxed placement
//   scale()                                     output pixels per logical pixel
//   ToLogical(outputPoint)                      logical pixels, origin bottom-left (y up)
//   Contains(outputPoint)                       whether a point lies on the picture, not a bar
#include "platform/engine/Math.h"

namespace fp::sdl {

class Viewport {
 public:
  Viewport() = default;
  static Viewport Fit(int logicalWidth, int logicalHeight, int outputWidth, int outputHeight);

  // The picture in output pixels (origin top-left, y down), rounded to whole pixels.
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int logicalWidth() const { return logicalWidth_; }
  int logicalHeight() const { return logicalHeight_; }
  float scale() const { return scale_; }

  Vector2 ToLogical(Vector2 output) const;
  bool Contains(Vector2 output) const;

 private:
  int logicalWidth_ = 1080, logicalHeight_ = 1920;
  int x_ = 0, y_ = 0, width_ = 1080, height_ = 1920;
  float scale_ = 1;
};

}  // namespace fp::sdl
