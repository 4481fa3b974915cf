#pragma once
// A vector path in item coordinates: sub-paths of lines, quadratic and cubic Béziers, with
// shape helpers (ellipses, rounded rectangles, arcs, polygons). Flatten() turns it into
// polylines in device space, subdividing curves so the chord error stays under `tolerance`
// device pixels.
#include <vector>

#include "art/vector/Affine.h"

namespace fp::art {

struct Box {
  float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
  float W() const { return x1 - x0; }
  float H() const { return y1 - y0; }
  float Cx() const { return (x0 + x1) * 0.5f; }
  float Cy() const { return (y0 + y1) * 0.5f; }
};

struct Polyline {
  std::vector<Point> points;
  bool closed = false;
};

class Path {
 public:
  Path& MoveTo(float x, float y);
  Path& LineTo(float x, float y);
  Path& QuadTo(float cx, float cy, float x, float y);
  Path& CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
  Path& Close();

  // Closed shapes, each its own sub-path (clockwise on screen, y down).
  Path& AddRect(float x, float y, float w, float h);
  Path& AddRoundRect(float x, float y, float w, float h, float radius);
  Path& AddEllipse(float cx, float cy, float rx, float ry);
  Path& AddCircle(float cx, float cy, float r) { return AddEllipse(cx, cy, r, r); }
  Path& AddPolygon(const std::vector<Point>& points);
  // Elliptical arc from angle a0 to a1 (radians, y down so positive turns clockwise on
  // screen). Starts a new sub-path unless `connect`, in which case it lines to the start.
  Path& AddArc(float cx, float cy, float rx, float ry, float a0, float a1, bool connect = false);
  // A pie slice (centre, arc, back to centre) as one closed sub-path.
  Path& AddPie(float cx, float cy, float r, float a0, float a1);
  // Smooth closed curve through the points (Catmull-Rom turned into cubics).
  Path& AddSmoothClosed(const std::vector<Point>& points, float tension = 1.f);
  // Smooth open curve through the points.
  Path& AddSmoothOpen(const std::vector<Point>& points, float tension = 1.f);
  // Appends every sub-path of `other`, transformed.
  Path& Append(const Path& other, const Affine& transform = {});

  bool Empty() const { return verbs_.empty(); }
  // Bounds of every point and control point (contains the curve; tight for most shapes).
  Box Bounds() const;
  Point CurrentPoint() const { return current_; }
  std::vector<Polyline> Flatten(const Affine& transform, float tolerance) const;

 private:
  enum class Verb : unsigned char { Move, Line, Quad, Cubic, Close };
  std::vector<Verb> verbs_;
  std::vector<Point> points_;
  Point start_{};
  Point current_{};
  bool open_ = false;
};

}  // namespace fp::art
