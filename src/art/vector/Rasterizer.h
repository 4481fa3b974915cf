#pragma once
// Anti-aliased polygon coverage by signed-area accumulation: every edge deposits, per pixel
// row, the exact area it sweeps into an accumulation buffer; a running sum along each row
// then yields the signed winding coverage of every pixel, to which the fill rule is applied.
//
//   Reset(region)       start a shape limited to a device rectangle (pixels outside are ignored)
//   AddPolyline(...)    add the edges of a closed polygon (open polylines are closed implicitly)
//   Sweep(rule, span)   hand each row's coverage (0..1) to `span(y, x0, x1, coverage*)`
#include <cstdint>
#include <functional>
#include <vector>

#include "art/vector/Path.h"

namespace fp::art {

enum class FillRule { NonZero, EvenOdd };

struct IRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  IRect Intersect(const IRect& o) const;
};

class Rasterizer {
 public:
  using SpanFn = std::function<void(int y, int x0, int x1, const float* coverage)>;

  void Reset(const IRect& region);
  void AddPolyline(const std::vector<Point>& points);
  void AddPolylines(const std::vector<Polyline>& polylines);
  void AddLine(Point a, Point b);
  // Resolves coverage row by row and clears the buffer for the next shape.
  void Sweep(FillRule rule, const SpanFn& span);

  const IRect& Region() const { return region_; }

 private:
  void AccumulateLine(float x0, float y0, float x1, float y1);

  IRect region_;
  int stride_ = 0;
  std::vector<float> acc_;
  std::vector<float> row_;
  std::vector<int> rowMin_, rowMax_;
};

// Bounding box (device pixels, rounded out) of a set of polylines.
IRect BoundsOf(const std::vector<Polyline>& polylines);

}  // namespace fp::art
