/*
 * Builds stroke outlines by walking each polyline along its left side and then along the reversed
 * point list, so one offset routine serves both sides. Outline first drops near-duplicate points,
 * because Side and Cap divide by segment lengths, and sends a line reduced to one point to Disc.
 * An open line becomes one polygon (side, cap, side back, cap); a closed line becomes two loops of
 * opposite direction. Inner corners make the loops cross themselves, so the result depends on the
 * nonzero rule.
 */
#include "art/vector/Stroker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fp::art {
namespace {

struct V {
  float x, y;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(V a, float s) { return {a.x * s, a.y * s}; }
float Dot(V a, V b) { return a.x * b.x + a.y * b.y; }
float Cross(V a, V b) { return a.x * b.y - a.y * b.x; }
float Length(V a) { return std::sqrt(Dot(a, a)); }
V ToV(Point p) { return {p.x, p.y}; }
Point ToP(V v) { return {v.x, v.y}; }

class OutlineBuilder {
 public:
  OutlineBuilder(float halfWidth, const StrokeStyle& style, float tolerance)
      : hw_(halfWidth), style_(style) {
    // Angle step that keeps a round part's chord error under the tolerance.
    const float c = std::clamp(1.f - tolerance / std::max(hw_, 1e-3f), -1.f, 1.f);
    // A chord strays from its arc by hw * (1 - cos(step / 2)), solved here for the step: hw 10 and
    // tolerance 0.1 give c = 0.99 and about 0.28 rad. The floor of 0.05 caps a disc at 126 points.
    step_ = std::max(0.05f, 2.f * std::acos(c));
  }

  // One side of the polyline, walking forward, offset to its left (normal (-dy, dx)).
  void Side(const std::vector<V>& p, bool closed, std::vector<Point>& out) const {
    const size_t n = p.size();
    const size_t segs = closed ? n : n - 1;
    auto normal = [&](size_t i) {
      const V d = p[(i + 1) % n] - p[i];
      const float len = Length(d);
      return V{-d.y / len * hw_, d.x / len * hw_};
    };
    if (!closed) out.push_back(ToP(p[0] + normal(0)));
    // A closed line gets a join at each vertex, with the closing edge as the one before vertex 0;
    // an open line only at 1 to n - 2, since its two end points are pushed outside the loop.
    for (size_t i = closed ? 0 : 1; i < (closed ? n : segs); ++i) {
      const size_t prev = (i + segs - 1) % segs;
      Join(p[i], normal(prev), normal(i), p[(i + 1) % n] - p[i], out);
    }
    if (!closed) out.push_back(ToP(p[n - 1] + normal(n - 2)));
  }

  // Adds just the points between end + nrm, where the side before it stopped, and end - nrm, where
  // the reversed side starts. Butt needs none: the polygon's own straight edge closes the end.
  void Cap(V end, V dir, std::vector<Point>& out) const {
    const float len = Length(dir);
    const V u = dir * (1.f / len);
    const V nrm{-u.y * hw_, u.x * hw_};
    const V fwd = u * hw_;
    switch (style_.cap) {
      case LineCap::Butt:
        break;
      case LineCap::Square:
        out.push_back(ToP(end + nrm + fwd));
        out.push_back(ToP(end - nrm + fwd));
        break;
      case LineCap::Round: {
        const int n = std::max(2, static_cast<int>(std::ceil(std::numbers::pi_v<float> / step_)));
        for (int i = 1; i < n; ++i) {
          const float a = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
          out.push_back(ToP(end + nrm * std::cos(a) + fwd * std::sin(a)));
        }
        break;
      }
    }
  }

  // A lone point has no direction, so the square is axis-aligned, and a butt cap leaves no
  // polygon.
  void Disc(V centre, std::vector<Polyline>& out) const {
    Polyline pl;
    pl.closed = true;
    const float tau = 2.f * std::numbers::pi_v<float>;
    const int n = std::max(8, static_cast<int>(std::ceil(tau / step_)));
    for (int i = 0; i < n; ++i) {
      const float a = tau * static_cast<float>(i) / static_cast<float>(n);
      if (style_.cap == LineCap::Round) {
        pl.points.push_back({centre.x + hw_ * std::cos(a), centre.y + hw_ * std::sin(a)});
      }
    }
    if (style_.cap == LineCap::Square) {
      pl.points = {{centre.x - hw_, centre.y - hw_}, {centre.x + hw_, centre.y - hw_},
                   {centre.x + hw_, centre.y + hw_}, {centre.x - hw_, centre.y + hw_}};
    }
    if (!pl.points.empty()) out.push_back(std::move(pl));
  }

 private:
  void Join(V v, V na, V nb, V nextDir, std::vector<Point>& out) const {
    const float cosTurn = Dot(na, nb) / (hw_ * hw_);
    // A turn under about 0.8 degrees gets a single point instead of a join.
    if (cosTurn > 0.9999f) {
      out.push_back(ToP(v + nb));
      return;
    }
    // na points to the side being offset, so a next segment heading that way makes this the inner
    // side.
    if (Dot(na, nextDir) > 0.f) {
      // Inner side of the turn: route through the vertex; the nonzero fill absorbs the loop.
      out.push_back(ToP(v + na));
      out.push_back(ToP(v));
      out.push_back(ToP(v + nb));
      return;
    }
    out.push_back(ToP(v + na));
    switch (style_.join) {
      case LineJoin::Round: {
        const float angle = std::atan2(Cross(na, nb), Dot(na, nb));
        const int n = static_cast<int>(std::ceil(std::fabs(angle) / step_));
        for (int i = 1; i < n; ++i) {
          const float a = angle * static_cast<float>(i) / static_cast<float>(n);
          const float cs = std::cos(a), sn = std::sin(a);
          out.push_back(ToP(v + V{na.x * cs - na.y * sn, na.x * sn + na.y * cs}));
        }
        break;
      }
      case LineJoin::Miter: {
        // Miter length over hw, 1 / cos(half the turn): a 90 degree turn has cosTurn 0 and ratio
        // 1.41. Towards a full reversal it grows without bound, passes the limit and leaves a
        // bevel.
        const float ratio = std::sqrt(2.f / (1.f + cosTurn));
        if (ratio <= style_.miterLimit) {
          const V m = (na + nb) * (1.f / (1.f + cosTurn));
          out.push_back(ToP(v + m));
        }
        break;
      }
      case LineJoin::Bevel:
        break;
    }
    out.push_back(ToP(v + nb));
  }

  float hw_;
  const StrokeStyle& style_;
  float step_ = 0.3f;
};

}  // namespace

std::vector<Polyline> Stroker::Outline(const std::vector<Polyline>& lines, float width,
                                       const StrokeStyle& style, float tolerance) {
  std::vector<Polyline> out;
  const float hw = width * 0.5f;
  if (hw <= 0.f) return out;
  OutlineBuilder builder(hw, style, tolerance);
  const float eps = std::max(1e-3f, hw * 1e-3f);
  for (const Polyline& line : lines) {
    // Drop repeated points; they have no direction.
    std::vector<V> p;
    for (const Point& q : line.points) {
      // Measured from the last point kept, so a run of tiny steps still yields a point once it has
      // moved more than eps.
      if (p.empty() || Length(ToV(q) - p.back()) > eps) p.push_back(ToV(q));
    }
    bool closed = line.closed;
    if (closed && p.size() > 1 && Length(p.front() - p.back()) <= eps) p.pop_back();
    // Two points enclose no area, so a closed pair is stroked as an open line with caps.
    if (p.size() == 1 || (closed && p.size() == 2)) {
      if (p.size() == 1) {
        builder.Disc(p[0], out);
        continue;
      }
      closed = false;
    }
    if (p.size() < 2) continue;
    if (closed) {
      // Opposite directions make the windings cancel inside the hole (+1 - 1 = 0), while the band
      // between the loops stays nonzero.
      Polyline outer{{}, true}, inner{{}, true};
      builder.Side(p, true, outer.points);
      std::vector<V> rev(p.rbegin(), p.rend());
      builder.Side(rev, true, inner.points);
      out.push_back(std::move(outer));
      out.push_back(std::move(inner));
    } else {
      Polyline pl{{}, true};
      builder.Side(p, false, pl.points);
      builder.Cap(p.back(), p.back() - p[p.size() - 2], pl.points);
      std::vector<V> rev(p.rbegin(), p.rend());
      builder.Side(rev, false, pl.points);
      builder.Cap(rev.back(), rev.back() - rev[rev.size() - 2], pl.points);
      out.push_back(std::move(pl));
    }
  }
  return out;
}

}  // namespace fp::art
