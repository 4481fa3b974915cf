#pragma once
// Anti-aliased polygon coverage by signed-area accumulation: every edge deposits, per pixel
// row, the exact area it sweeps into an accumulation buffer; a running sum along each row
// then yields the signed winding coverage of every pixel, to which the fill rule is applied.
// Edges are kept and swept in bands of rows, so the buffer holds a band, not the region.
//
//   Reset(region)       start a shape limited to a device rectangle (pixels outside are ignored)
//   AddPolyline(...)    add the edges of a closed polygon (open polylines are closed implicitly)
//   Sweep(rule, span)   hand each row's coverage (0..1) to `span(y, x0, x1, coverage*)`
//   Sweep(rule, span, window)  the same for the device rows in [window.y0, window.y1) only: each of
//                       them gets exactly the coverage a whole sweep gives it (the edges are
//                       walked from the top either way), so a shape can be swept in parts.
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
  void Sweep(FillRule rule, const SpanFn& span, const IRect& window);

  const IRect& Region() const { return region_; }

 private:
  // One edge in region coordinates, walked downwards a row at a time; `x` and `y` are where
  // the walk stands, so a band resumes it where the previous band stopped.
  struct Edge {
    float x, dxdy, y0, y1, dir;
    int y, yEnd;
  };
  void AddEdge(float x0, float y0, float x1, float y1);
  // Deposits the edge's rows up to (not including) band row `until`, band starting at `base`;
  // without `deposit` only walks the edge on to there.
  void Accumulate(Edge& e, int base, int until, bool deposit = true);

  IRect region_;
  int stride_ = 0;
  int bandRows_ = 0;
  std::vector<Edge> edges_;  // in the order added: every cell sums its edges in that order
  std::vector<int> bandStart_, order_;  // edges bucketed by the band of their first row
  std::vector<int> active_, next_;
  std::vector<float> acc_;  // one band
  std::vector<float> row_;
  std::vector<int> rowMin_, rowMax_;  // per row of the band
};

// Bounding box (device pixels, rounded out) of a set of polylines.
IRect BoundsOf(const std::vector<Polyline>& polylines);

}  // namespace fp::art
