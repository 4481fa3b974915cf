/*
 * Evaluates a curve through timed breakpoints. The constructors make sure there is at least one
 * point, which At relies on when it reads the first and last; points must come in ascending time,
 * because At takes the first segment that ends after t.
 */
#include "art/sound/Sweep.h"

#include <cmath>
#include <utility>

namespace fp::art {

Sweep::Sweep(float constant) : points_{{0.0f, constant}} {}

Sweep::Sweep(std::initializer_list<Point> points, bool exponential)
    : Sweep(std::vector<Point>(points), exponential) {}

Sweep::Sweep(std::vector<Point> points, bool exponential)
    : points_(std::move(points)), exponential_(exponential) {
  if (points_.empty()) points_.push_back({0.0f, 0.0f});
}

Sweep Sweep::Exp(float from, float to, float seconds) {
  return Sweep({{0.0f, from}, {seconds, to}}, true);
}

Sweep Sweep::Line(float from, float to, float seconds) {
  return Sweep({{0.0f, from}, {seconds, to}}, false);
}

float Sweep::At(float t) const {
  if (t <= points_.front().t) return points_.front().value;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const Point& b = points_[i];
    if (t < b.t) {
      const Point& a = points_[i - 1];
      // Here a.t <= t < b.t, so the divisor is above zero even when two points share a time.
      const float x = (t - a.t) / (b.t - a.t);
      if (exponential_ && a.value > 0.0f && b.value > 0.0f) {
        // Halfway from 100 to 400 this gives 200, where the linear branch gives 250.
        return a.value * std::pow(b.value / a.value, x);
      }
      return a.value + (b.value - a.value) * x;
    }
  }
  return points_.back().value;
}

Sweep Sweep::Scaled(float factor) const {
  Sweep out = *this;
  for (Point& p : out.points_) p.value *= factor;
  return out;
}

}  // namespace fp::art
