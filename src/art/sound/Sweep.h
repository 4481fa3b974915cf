#pragma once
// A value that moves through breakpoints over time: pitches, cutoffs, formants, gains.
// Exponential sweeps move by equal ratios per second (what the ear hears as an even glide)
// and need positive values; linear sweeps move by equal steps.
#include <initializer_list>
#include <vector>

namespace fp::art {

class Sweep {
 public:
  struct Point {
    float t;  // seconds
    float value;
  };

  Sweep() : Sweep(0.0f) {}
  // Implicit on purpose: a plain number reads as a constant sweep in the recipes.
  Sweep(float constant);
  Sweep(std::initializer_list<Point> points, bool exponential);
  Sweep(std::vector<Point> points, bool exponential);

  static Sweep Exp(float from, float to, float seconds);
  static Sweep Line(float from, float to, float seconds);

  // Value at `t`; held at the first/last breakpoint outside their range.
  float At(float t) const;
  bool Constant() const { return points_.size() < 2; }
  // The same sweep with every value multiplied by `factor`.
  Sweep Scaled(float factor) const;

 private:
  std::vector<Point> points_;
  bool exponential_ = false;
};

}  // namespace fp::art
