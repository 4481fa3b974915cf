#include "art/vector/Rasterizer.h"

#include <algorithm>
#include <cmath>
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

void Rasterizer::Reset(const IRect& region) {
  region_ = region.Empty() ? IRect{} : region;
  const int w = region_.x1 - region_.x0, h = region_.y1 - region_.y0;
  stride_ = std::max(0, w) + 2;
  const size_t need = static_cast<size_t>(stride_) * static_cast<size_t>(std::max(0, h));
  // The buffer is left zeroed by every Sweep, so only growth needs clearing.
  if (acc_.size() < need) acc_.assign(need, 0.f);
  row_.resize(static_cast<size_t>(stride_));
  rowMin_.assign(static_cast<size_t>(std::max(0, h)), std::numeric_limits<int>::max());
  rowMax_.assign(static_cast<size_t>(std::max(0, h)), -1);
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
    AccumulateLine(0.f, ay, 0.f, by);
    return;
  }
  if ((ax < 0.f) != (bx < 0.f)) {
    const float t = (0.f - ax) / (bx - ax), ym = ay + t * (by - ay);
    if (ax < 0.f) {
      AccumulateLine(0.f, ay, 0.f, ym);
      AccumulateLine(0.f, ym, bx, by);
    } else {
      AccumulateLine(ax, ay, 0.f, ym);
      AccumulateLine(0.f, ym, 0.f, by);
    }
    return;
  }
  AccumulateLine(ax, ay, bx, by);
}

void Rasterizer::AccumulateLine(float x0, float y0, float x1, float y1) {
  if (y0 == y1) return;
  float dir = 1.f;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    dir = -1.f;
  }
  const int h = region_.y1 - region_.y0;
  const float w = static_cast<float>(region_.x1 - region_.x0);
  const float dxdy = (x1 - x0) / (y1 - y0);
  float x = x0;
  if (y0 < 0.f) x -= y0 * dxdy;
  const int yStart = std::max(0, static_cast<int>(std::floor(y0)));
  const int yEnd = std::min(h, static_cast<int>(std::ceil(y1)));
  for (int y = yStart; y < yEnd; ++y) {
    float* row = acc_.data() + static_cast<size_t>(y) * static_cast<size_t>(stride_);
    const float fy = static_cast<float>(y);
    const float dy = std::min(fy + 1.f, y1) - std::max(fy, y0);
    const float xnext = std::clamp(x + dxdy * dy, 0.f, w);
    x = std::clamp(x, 0.f, w);
    const float d = dy * dir;
    const float xa = std::min(x, xnext), xb = std::max(x, xnext);
    const float xaFloor = std::floor(xa);
    const int ia = static_cast<int>(xaFloor);
    const float xbCeil = std::ceil(xb);
    const int ib = static_cast<int>(xbCeil);
    int& rmin = rowMin_[static_cast<size_t>(y)];
    int& rmax = rowMax_[static_cast<size_t>(y)];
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
}

void Rasterizer::Sweep(FillRule rule, const SpanFn& span) {
  const int w = region_.x1 - region_.x0, h = region_.y1 - region_.y0;
  for (int y = 0; y < h; ++y) {
    const int lo = rowMin_[static_cast<size_t>(y)];
    const int hi = rowMax_[static_cast<size_t>(y)];
    if (hi < lo) continue;
    float* acc = acc_.data() + static_cast<size_t>(y) * static_cast<size_t>(stride_);
    float sum = 0.f;
    int end = std::min(hi + 1, w);
    for (int x = lo; x <= hi; ++x) {
      sum += acc[x];
      acc[x] = 0.f;
      if (x < w) {
        float c;
        if (rule == FillRule::NonZero) {
          c = std::min(1.f, std::fabs(sum));
        } else {
          const float a = std::fabs(sum);
          const float t = a - 2.f * std::floor(a * 0.5f);
          c = t > 1.f ? 2.f - t : t;
        }
        row_[static_cast<size_t>(x)] = c;
      }
    }
    // A shape cut by the region's right side keeps its winding up to the edge.
    const float tail = row_[static_cast<size_t>(std::max(lo, std::min(hi, w - 1)))];
    if (hi < w && tail > 1e-4f && hi >= lo) {
      for (int x = hi + 1; x < w; ++x) row_[static_cast<size_t>(x)] = tail;
      end = w;
    }
    const int start = std::min(lo, w);
    if (end > start) span(region_.y0 + y, region_.x0 + start, region_.x0 + end, row_.data() + start);
  }
}

}  // namespace fp::art
