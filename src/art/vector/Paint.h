#pragma once
// What a fill or stroke is painted with: a solid colour or a linear / radial gradient whose
// geometry is given in item coordinates (it follows the canvas transform at the time of use).
#include <vector>

#include "art/vector/Color.h"

namespace fp::art {

struct GradientStop {
  float offset = 0.f;  // 0..1 along the gradient
  Color color;
};

class Paint {
 public:
  enum class Kind { Solid, Linear, Radial };

  Paint() = default;
  Paint(Color c) : color_(c) {}  // NOLINT: a colour is a paint

  static Paint Solid(Color c) { return Paint(c); }
  // From (x0, y0) to (x1, y1); colours held beyond both ends.
  static Paint Linear(float x0, float y0, float x1, float y1, std::vector<GradientStop> stops);
  static Paint Linear(float x0, float y0, float x1, float y1, Color from, Color to);
  // Circle around (cx, cy) of radius r; colours held beyond it.
  static Paint Radial(float cx, float cy, float r, std::vector<GradientStop> stops);
  static Paint Radial(float cx, float cy, float r, Color inner, Color outer);

  Kind GetKind() const { return kind_; }
  const Color& GetColor() const { return color_; }
  const std::vector<GradientStop>& Stops() const { return stops_; }
  // Linear: start and end; radial: centre and (radius, unused).
  float X0() const { return g_[0]; }
  float Y0() const { return g_[1]; }
  float X1() const { return g_[2]; }
  float Y1() const { return g_[3]; }
  // Colour at position t (0..1) of the gradient, straight alpha.
  Color At(float t) const;
  // Multiplies every colour's alpha (for faint variants of a paint).
  Paint Faded(float alpha) const;

 private:
  Kind kind_ = Kind::Solid;
  Color color_{};
  std::vector<GradientStop> stops_;
  float g_[4] = {0.f, 0.f, 0.f, 0.f};
};

}  // namespace fp::art
