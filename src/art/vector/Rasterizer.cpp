#include "art/vector/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace fp::art {

IRect IRect::Intersect(const IRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

IRect BoundsOf(const std::vector<Polyline>& polylines) {
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const auto& pl : polylines) {
    for (const Point& p : pl.points) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  }
  if (minX > maxX) return {};
  // Clamp before converting so absurd coordinates cannot overflow an int.
  auto toInt = [](float v) { return static_cast<int>(std::clamp(v, -1e7f, 1e7f)); };
  return {toInt(std::floor(minX)), toInt(std::floor(minY)), toInt(std::ceil(maxX)) + 1,
          toInt(std::ceil(maxY)) + 1};
}

namespace {
// A band of the accumulation buffer holds about this many cells (64 KB): a band of a
// full-width shape is 15 rows, and the buffer stays in the core's own cache. Every thread
// drawing a picture (up to 16 at once making a frame's pictures) keeps one.
constexpr int kBandCells = 1 << 14;
// Zero-coverage runs at least this long are left out of the spans handed on.
constexpr int kSkipRun = 32;
}  // namespace

void Rasterizer::Reset(const IRect& region) {
  region_ = region.Empty() ? IRect{} : region;
  const int w = region_.x1 - region_.x0, h = region_.y1 - region_.y0;
  stride_ = std::max(0, w) + 2;
  bandRows_ = std::clamp(kBandCells / stride_, 1, std::max(1, h));
  const size_t need = static_cast<size_t>(stride_) * static_cast<size_t>(bandRows_);
  // The buffer is left zeroed by every Sweep, so only growth needs clearing.
  if (acc_.size() < need) acc_.assign(need, 0.f);
  row_.resize(static_cast<size_t>(stride_));
  edges_.clear();
}

void Rasterizer::AddPolyline(const std::vector<Point>& pts) {
  if (pts.size() < 2) return;
  for (size_t i = 0; i + 1 < pts.size(); ++i) AddLine(pts[i], pts[i + 1]);
  AddLine(pts.back(), pts.front());
}

void Rasterizer::AddPolylines(const std::vector<Polyline>& polylines) {
  for (const auto& pl : polylines) AddPolyline(pl.points);
}

void Rasterizer::AddLine(Point a, Point b) {
  if (region_.Empty()) return;
  const float w = static_cast<float>(region_.x1 - region_.x0);
  const float h = static_cast<float>(region_.y1 - region_.y0);
  float ax = a.x - static_cast<float>(region_.x0), ay = a.y - static_cast<float>(region_.y0);
  float bx = b.x - static_cast<float>(region_.x0), by = b.y - static_cast<float>(region_.y0);
  if (ay == by || (ay <= 0.f && by <= 0.f) || (ay >= h && by >= h)) return;
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
  // Edges right of the region only change columns nobody reads; drop that part.
  if (ax >= w && bx >= w) return;
  if ((ax > w) != (bx > w)) {
    const float t = (w - ax) / (bx - ax), ym = ay + t * (by - ay);
    if (ax > w) {
      ax = w;
      ay = ym;
    } else {
      bx = w;
      by = ym;
    }
  }
  // Edges left of the region still carry their winding: fold them onto x = 0.
  if (ax <= 0.f && bx <= 0.f) {
    AddEdge(0.f, ay, 0.f, by);
    return;
  }
  if ((ax < 0.f) != (bx < 0.f)) {
    const float t = (0.f - ax) / (bx - ax), ym = ay + t * (by - ay);
    if (ax < 0.f) {
      AddEdge(0.f, ay, 0.f, ym);
      AddEdge(0.f, ym, bx, by);
    } else {
      AddEdge(ax, ay, 0.f, ym);
      AddEdge(0.f, ym, 0.f, by);
    }
    return;
  }
  AddEdge(ax, ay, bx, by);
}

void Rasterizer::AddEdge(float x0, float y0, float x1, float y1) {
  if (y0 == y1) return;
  float dir = 1.f;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    dir = -1.f;
  }
  const int h = region_.y1 - region_.y0;
  const float dxdy = (x1 - x0) / (y1 - y0);
  float x = x0;
  if (y0 < 0.f) x -= y0 * dxdy;
  const int yStart = std::max(0, static_cast<int>(std::floor(y0)));
  const int yEnd = static_cast<int>(std::min(static_cast<float>(h), std::ceil(y1)));
  if (yStart >= yEnd) return;
  edges_.push_back({x, dxdy, y0, y1, dir, yStart, yEnd});
}

void Rasterizer::Accumulate(Edge& e, int base, int until, bool deposit) {
  const float w = static_cast<float>(region_.x1 - region_.x0);
  const int stop = std::min(e.yEnd, until);
  float x = e.x;
  if (!deposit) {
    // The walk alone, the same arithmetic as below.
    for (int y = e.y; y < stop; ++y) {
      const float fy = static_cast<float>(y);
      const float dy = std::min(fy + 1.f, e.y1) - std::max(fy, e.y0);
      x = std::clamp(x + e.dxdy * dy, 0.f, w);
    }
    e.x = x;
    e.y = std::max(e.y, stop);
    return;
  }
  for (int y = e.y; y < stop; ++y) {
    const size_t r = static_cast<size_t>(y - base);
    float* row = acc_.data() + r * static_cast<size_t>(stride_);
    const float fy = static_cast<float>(y);
    const float dy = std::min(fy + 1.f, e.y1) - std::max(fy, e.y0);
    const float xnext = std::clamp(x + e.dxdy * dy, 0.f, w);
    x = std::clamp(x, 0.f, w);
    const float d = dy * e.dir;
    const float xa = std::min(x, xnext), xb = std::max(x, xnext);
    const float xaFloor = std::floor(xa);
    const int ia = static_cast<int>(xaFloor);
    const float xbCeil = std::ceil(xb);
    const int ib = static_cast<int>(xbCeil);
    int& rmin = rowMin_[r];
    int& rmax = rowMax_[r];
    rmin = std::min(rmin, ia);
    if (ib <= ia + 1) {
      // The edge stays within one pixel column in this row.
      const float xm = 0.5f * (x + xnext) - xaFloor;
      row[ia] += d - d * xm;
      row[ia + 1] += d * xm;
      rmax = std::max(rmax, ia + 1);
    } else {
      // The edge crosses several columns: the swept area is a ramp, a triangle at each end.
      const float s = 1.f / (xb - xa);
      const float fa = xa - xaFloor;
      const float a0 = 0.5f * s * (1.f - fa) * (1.f - fa);
      const float fb = xb - xbCeil + 1.f;
      const float am = 0.5f * s * fb * fb;
      row[ia] += d * a0;
      if (ib == ia + 2) {
        row[ia + 1] += d * (1.f - a0 - am);
      } else {
        const float a1 = s * (1.5f - fa);
        row[ia + 1] += d * (a1 - a0);
        for (int xi = ia + 2; xi < ib - 1; ++xi) row[xi] += d * s;
        const float a2 = a1 + static_cast<float>(ib - ia - 3) * s;
        row[ib - 1] += d * (1.f - a2 - am);
      }
      row[ib] += d * am;
      rmax = std::max(rmax, ib);
    }
    x = xnext;
  }
  e.x = x;
  e.y = stop;
}

void Rasterizer::Sweep(FillRule rule, const SpanFn& span) {
  Sweep(rule, span, {region_.x0, region_.y0, region_.x1, region_.y1});
}

void Rasterizer::Sweep(FillRule rule, const SpanFn& span, const IRect& window) {
  const int w = region_.x1 - region_.x0, h = region_.y1 - region_.y0;
  // The region rows handed on.
  const int first = std::max(0, window.y0 - region_.y0), last = std::min(h, window.y1 - region_.y0);
  if (edges_.empty() || h <= 0) {
    edges_.clear();
    return;
  }
  // Bucket the edges by the band of their first row, keeping the order they were added in.
  const int bands = (h + bandRows_ - 1) / bandRows_;
  bandStart_.assign(static_cast<size_t>(bands) + 1, 0);
  for (const Edge& e : edges_) ++bandStart_[static_cast<size_t>(e.y / bandRows_) + 1];
  for (size_t b = 1; b < bandStart_.size(); ++b) bandStart_[b] += bandStart_[b - 1];
  order_.resize(edges_.size());
  next_.assign(bandStart_.begin(), bandStart_.end() - 1);
  for (size_t i = 0; i < edges_.size(); ++i) {
    order_[static_cast<size_t>(next_[static_cast<size_t>(edges_[i].y / bandRows_)]++)] = static_cast<int>(i);
  }
  active_.clear();
  for (int b = 0; b < bands; ++b) {
    const int base = b * bandRows_;
    const int until = std::min(h, base + bandRows_);
    const int rows = until - base;
    if (base >= last) break;  // nothing below is handed on
    // Edges still running, then those starting here, merged back into the order they were added.
    next_.clear();
    std::merge(active_.begin(), active_.end(), order_.begin() + bandStart_[static_cast<size_t>(b)],
               order_.begin() + bandStart_[static_cast<size_t>(b) + 1], std::back_inserter(next_));
    active_.swap(next_);
    const bool shown = until > first;
    if (shown) {
      rowMin_.assign(static_cast<size_t>(rows), std::numeric_limits<int>::max());
      rowMax_.assign(static_cast<size_t>(rows), -1);
    }
    for (int i : active_) Accumulate(edges_[static_cast<size_t>(i)], base, until, shown);
    std::erase_if(active_, [this](int i) { const Edge& e = edges_[static_cast<size_t>(i)]; return e.y >= e.yEnd; });
    if (!shown) continue;  // only walked through
    for (int r = 0; r < rows; ++r) {
      const int y = base + r;
      const bool handed = y >= first && y < last;
      const int lo = rowMin_[static_cast<size_t>(r)];
      const int hi = rowMax_[static_cast<size_t>(r)];
      if (hi < lo) continue;
      float* acc = acc_.data() + static_cast<size_t>(r) * static_cast<size_t>(stride_);
      // Cells no edge touched leave the running sum and so the coverage as they were (adding
      // zero changes at most the sign of a zero sum, which the coverage ignores). A long run at
      // zero coverage between edges (the inside of a ring, the gap between two shapes) is left
      // out: the row goes on as two spans.
      float sum = 0.f, c = 0.f;
      int from = lo, zeroFrom = -1;
      for (int x = lo; x <= hi; ++x) {
        const float v = acc[x];
        if (v != 0.f) {
          sum += v;
          acc[x] = 0.f;
          if (rule == FillRule::NonZero) {
            c = std::min(1.f, std::fabs(sum));
          } else {
            const float a = std::fabs(sum);
            const float t = a - 2.f * std::floor(a * 0.5f);
            c = t > 1.f ? 2.f - t : t;
          }
          if (c != 0.f) {
            if (zeroFrom >= 0 && x - zeroFrom >= kSkipRun) {
              const int e = std::min(zeroFrom, w);
              if (e > from && handed) span(region_.y0 + y, region_.x0 + from, region_.x0 + e, row_.data() + from);
              from = x;
            }
            zeroFrom = -1;
          } else if (zeroFrom < 0) {
            zeroFrom = x;
          }
        }
        if (x < w) row_[static_cast<size_t>(x)] = c;
      }
      // A shape cut by the region's right side keeps its winding up to the edge.
      int end = std::min(hi + 1, w);
      if (hi < w && c > 1e-4f) {
        for (int x = hi + 1; x < w; ++x) row_[static_cast<size_t>(x)] = c;
        end = w;
      }
      if (end > from && handed) span(region_.y0 + y, region_.x0 + from, region_.x0 + end, row_.data() + from);
    }
  }
  edges_.clear();
}

}  // namespace fp::art
