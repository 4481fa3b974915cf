/*
 * Records a path as a list of verbs and a separate list of points, then replays the two together
 * to copy or flatten it. The shape helpers add to the lists only through the five basic verbs,
 * which also keep the sub-path start, the current point and the open flag in step. Append replays
 * another path through those same verbs, while Flatten transforms the control points first and
 * subdivides afterwards, so its tolerance is measured after the transform.
 */
#include "art/vector/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fp::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Cubic handle length for a quarter circle of radius 1.
constexpr float kKappa = 0.5522847498f;

float Len(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// Chord error falls with the square of the step count, so the count is the root of deviation over
// tolerance, rounded up: 0.5 at a tolerance of 0.05 gives sqrt(10) = 3.16, so 4 steps. Past the
// cap of 400 the tolerance is no longer guaranteed.
int Segments(float deviation, float tolerance) {
  if (deviation <= tolerance) return 1;
  return std::clamp(static_cast<int>(std::ceil(std::sqrt(deviation / tolerance))), 1, 400);
}

}  // namespace

Path& Path::MoveTo(float x, float y) {
  verbs_.push_back(Verb::Move);
  points_.push_back({x, y});
  start_ = current_ = {x, y};
  open_ = true;
  return *this;
}

Path& Path::LineTo(float x, float y) {
  // Drawing after Close, or on a fresh path, first records a Move to the current point, so each
  // sub-path in the verb list begins with a Move.
  if (!open_) MoveTo(current_.x, current_.y);
  verbs_.push_back(Verb::Line);
  points_.push_back({x, y});
  current_ = {x, y};
  return *this;
}

Path& Path::QuadTo(float cx, float cy, float x, float y) {
  if (!open_) MoveTo(current_.x, current_.y);
  verbs_.push_back(Verb::Quad);
  points_.push_back({cx, cy});
  points_.push_back({x, y});
  current_ = {x, y};
  return *this;
}

Path& Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
  if (!open_) MoveTo(current_.x, current_.y);
  verbs_.push_back(Verb::Cubic);
  points_.push_back({c1x, c1y});
  points_.push_back({c2x, c2y});
  points_.push_back({x, y});
  current_ = {x, y};
  return *this;
}

Path& Path::Close() {
  if (open_) {
    verbs_.push_back(Verb::Close);
    // The pen returns to the sub-path's start, so a LineTo straight after Close begins a new
    // sub-path there.
    current_ = start_;
    open_ = false;
  }
  return *this;
}

Path& Path::AddRect(float x, float y, float w, float h) {
  MoveTo(x, y);
  LineTo(x + w, y);
  LineTo(x + w, y + h);
  LineTo(x, y + h);
  return Close();
}

Path& Path::AddRoundRect(float x, float y, float w, float h, float radius) {
  const float r = std::clamp(radius, 0.f, std::min(w, h) * 0.5f);
  if (r <= 0.f) return AddRect(x, y, w, h);
  // Distance from the rectangle's corner to each curve handle, not from the tangent point: for r =
  // 10 it is about 4.48, which leaves a handle about 5.52 long.
  const float k = r * (1.f - kKappa);
  MoveTo(x + r, y);
  LineTo(x + w - r, y);
  CubicTo(x + w - k, y, x + w, y + k, x + w, y + r);
  LineTo(x + w, y + h - r);
  CubicTo(x + w, y + h - k, x + w - k, y + h, x + w - r, y + h);
  LineTo(x + r, y + h);
  CubicTo(x + k, y + h, x, y + h - k, x, y + h - r);
  LineTo(x, y + r);
  CubicTo(x, y + k, x + k, y, x + r, y);
  return Close();
}

Path& Path::AddEllipse(float cx, float cy, float rx, float ry) {
  const float kx = rx * kKappa, ky = ry * kKappa;
  MoveTo(cx + rx, cy);
  CubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  CubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  CubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  CubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  return Close();
}

Path& Path::AddPolygon(const std::vector<Point>& points) {
  if (points.empty()) return *this;
  MoveTo(points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i].x, points[i].y);
  return Close();
}

Path& Path::AddArc(float cx, float cy, float rx, float ry, float a0, float a1, bool connect) {
  const float sweep = a1 - a0;
  // One cubic per quarter turn or less, because a single cubic strays from the arc as its angle
  // grows. The small subtraction stops rounding from adding a piece: a full turn that computes as
  // 4.0000002 quarters still gives 4.
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi * 0.5f) - 1e-4f)));
  const float step = sweep / static_cast<float>(n);
  // Handle length for a unit arc of this step; a quarter turn gives the same 0.5523 as kKappa. A
  // negative sweep makes both step and h negative, so the arc runs backwards with correct
  // tangents.
  const float h = 4.f / 3.f * std::tan(step * 0.25f);
  float a = a0;
  const Point p0{cx + rx * std::cos(a), cy + ry * std::sin(a)};
  if (connect && open_) {
    LineTo(p0.x, p0.y);
  } else {
    MoveTo(p0.x, p0.y);
  }
  for (int i = 0; i < n; ++i) {
    const float b = a + step;
    const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    CubicTo(cx + rx * (ca - h * sa), cy + ry * (sa + h * ca), cx + rx * (cb + h * sb),
            cy + ry * (sb - h * cb), cx + rx * cb, cy + ry * sb);
    a = b;
  }
  return *this;
}

Path& Path::AddPie(float cx, float cy, float r, float a0, float a1) {
  MoveTo(cx, cy);
  AddArc(cx, cy, r, r, a0, a1, true);
  return Close();
}

Path& Path::AddSmoothClosed(const std::vector<Point>& pts, float tension) {
  const size_t n = pts.size();
  if (n < 3) return AddPolygon(pts);
  const float t = tension / 6.f;
  MoveTo(pts[0].x, pts[0].y);
  for (size_t i = 0; i < n; ++i) {
    // Each cubic runs from p1 to p2, with handles parallel to the chords p0-p2 and p1-p3.
    // Neighbouring cubics share the chord at their common point, so the joins are smooth. The
    // indices wrap, and adding n before subtracting 1 keeps the unsigned index from underflowing
    // at i = 0.
    const Point p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n],
                p3 = pts[(i + 2) % n];
    CubicTo(p1.x + (p2.x - p0.x) * t, p1.y + (p2.y - p0.y) * t, p2.x - (p3.x - p1.x) * t,
            p2.y - (p3.y - p1.y) * t, p2.x, p2.y);
  }
  return Close();
}

Path& Path::AddSmoothOpen(const std::vector<Point>& pts, float tension) {
  const size_t n = pts.size();
  if (n == 0) return *this;
  MoveTo(pts[0].x, pts[0].y);
  // A single point skips this and the loop below, leaving a lone Move that Flatten drops if
  // nothing follows it.
  if (n == 2) return LineTo(pts[1].x, pts[1].y);
  const float t = tension / 6.f;
  for (size_t i = 0; i + 1 < n; ++i) {
    // The end points stand in for their missing neighbours, so the first handle points from pts[0]
    // towards pts[1].
    const Point p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1],
                p3 = pts[std::min(i + 2, n - 1)];
    CubicTo(p1.x + (p2.x - p0.x) * t, p1.y + (p2.y - p0.y) * t, p2.x - (p3.x - p1.x) * t,
            p2.y - (p3.y - p1.y) * t, p2.x, p2.y);
  }
  return *this;
}

Path& Path::Append(const Path& other, const Affine& m) {
  // Index of the next unread point. Each case must advance it by exactly what its verb stored (1,
  // 1, 2, 3 and none for Close), or every later verb reads the wrong points.
  size_t pi = 0;
  for (Verb v : other.verbs_) {
    switch (v) {
      case Verb::Move: {
        const Point p = m.Apply(other.points_[pi++]);
        MoveTo(p.x, p.y);
        break;
      }
      case Verb::Line: {
        const Point p = m.Apply(other.points_[pi++]);
        LineTo(p.x, p.y);
        break;
      }
      case Verb::Quad: {
        const Point c = m.Apply(other.points_[pi]), p = m.Apply(other.points_[pi + 1]);
        pi += 2;
        QuadTo(c.x, c.y, p.x, p.y);
        break;
      }
      case Verb::Cubic: {
        const Point c1 = m.Apply(other.points_[pi]), c2 = m.Apply(other.points_[pi + 1]),
                    p = m.Apply(other.points_[pi + 2]);
        pi += 3;
        CubicTo(c1.x, c1.y, c2.x, c2.y, p.x, p.y);
        break;
      }
      case Verb::Close:
        Close();
        break;
    }
  }
  return *this;
}

Box Path::Bounds() const {
  if (points_.empty()) return {};
  // Seeded from a real point, so a path away from the origin doesn't have (0, 0) pulled into its
  // box.
  Box b{points_[0].x, points_[0].y, points_[0].x, points_[0].y};
  for (const Point& p : points_) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

std::vector<Polyline> Path::Flatten(const Affine& m, float tolerance) const {
  std::vector<Polyline> out;
  // The floor keeps the division in Segments away from zero.
  const float tol = std::max(tolerance, 1e-3f);
  size_t pi = 0;
  Point last{};
  auto current = [&]() -> Polyline& {
    if (out.empty() || out.back().closed) out.push_back({{last}, false});
    return out.back();
  };
  for (Verb v : verbs_) {
    switch (v) {
      case Verb::Move:
        last = m.Apply(points_[pi++]);
        // A Move right after another Move only shifts the pending start, so unused moves don't
        // pile up as one-point polylines.
        if (!out.empty() && out.back().points.size() == 1) out.back().points[0] = last;
        else out.push_back({{last}, false});
        break;
      case Verb::Line:
        last = m.Apply(points_[pi++]);
        current().points.push_back(last);
        break;
      case Verb::Quad: {
        const Point p0 = last, p1 = m.Apply(points_[pi]), p2 = m.Apply(points_[pi + 1]);
        pi += 2;
        // Chord error of n uniform steps is |p0 - 2p1 + p2| / (4 n^2).
        const float dd = Len({p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y});
        // A second difference of length 4 gives an error of 1 for one step; at a tolerance of 0.05
        // that takes 5 steps.
        const int n = Segments(dd * 0.25f, tol);
        Polyline& pl = current();
        for (int i = 1; i <= n; ++i) {
          // Computing t from i rather than summing steps makes the last t exactly 1, so the curve
          // ends on p2 itself, where the next segment starts.
          const float t = static_cast<float>(i) / static_cast<float>(n), u = 1.f - t;
          pl.points.push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                               u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
        }
        last = p2;
        break;
      }
      case Verb::Cubic: {
        const Point p0 = last, p1 = m.Apply(points_[pi]), p2 = m.Apply(points_[pi + 1]),
                    p3 = m.Apply(points_[pi + 2]);
        pi += 3;
        const float d1 = Len({p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y});
        const float d2 = Len({p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y});
        // Chord error bound: 6 * max second difference / (8 n^2).
        const int n = Segments(0.75f * std::max(d1, d2), tol);
        Polyline& pl = current();
        for (int i = 1; i <= n; ++i) {
          const float t = static_cast<float>(i) / static_cast<float>(n), u = 1.f - t;
          const float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
          pl.points.push_back({b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x,
                               b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y});
        }
        last = p3;
        break;
      }
      case Verb::Close:
        if (!out.empty() && !out.back().closed) {
          out.back().closed = true;
          // The start point isn't repeated at the end of the polyline; the closed flag alone
          // stands for the final edge.
          last = out.back().points.front();
        }
        break;
    }
  }
  // Drop a trailing lone move.
  if (!out.empty() && out.back().points.size() == 1 && !out.back().closed) out.pop_back();
  return out;
}

}  // namespace fp::art
