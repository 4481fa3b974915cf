#pragma once
// A 2D affine transform: x' = a*x + c*y + e, y' = b*x + d*y + f.
#include <cmath>

namespace fp::art {

struct Point {
  float x = 0.f, y = 0.f;
};

struct Affine {
  float a = 1.f, b = 0.f, c = 0.f, d = 1.f, e = 0.f, f = 0.f;

  static Affine Translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
  static Affine Scaling(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }
  static Affine Rotation(float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0.f, 0.f};
  }

  Point Apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // This transform applied after `inner` (this * inner).
  Affine Then(const Affine& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,
            a * inner.c + c * inner.d, b * inner.c + d * inner.d,
            a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
  }
  float Determinant() const { return a * d - b * c; }
  // Geometric mean scale factor, used to turn item-space widths into device widths.
  float MeanScale() const { return std::sqrt(std::fabs(Determinant())); }
  Affine Inverse() const {
    const float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {};
    const float id = 1.f / det;
    return {d * id, -b * id, -c * id, a * id, (c * f - d * e) * id, (b * e - a * f) * id};
  }
};

}  // namespace fp::art
