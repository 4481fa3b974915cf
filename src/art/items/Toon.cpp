/*
 * Gives the item pictures their common look and builds the outlines they share. Body takes a
 * closed shape and paints it in a fixed order: base fill, inner shade, highlight, then the outline
 * derived from the base colour. The path builders return shapes that can be passed to it, and Star
 * gets its soft corners from RoundedPolygon. Nothing is kept between calls, and canvas changes are
 * wrapped in Save and Restore, so a caller's transform and clip survive.
 */
#include "art/items/Toon.h"

#include <algorithm>
#include <cmath>

namespace fp::art::toon {

Color OutlineOf(Color base) {
  // The plum takes the base's alpha, so a translucent body isn't given an opaque tint.
  return base.Darker(0.5f).Mix(Color::Hex(0x3B1F3A, base.a), 0.3f);
}

BodyStyle Style(float outline, float shade, float gloss) {
  BodyStyle s;
  s.outline = outline;
  s.shade = shade;
  s.gloss = gloss;
  return s;
}

// Paints what a shifted copy of the shape leaves uncovered. The copy moves by (-dx, -dy), so
// positive offsets darken the right and lower edges and negative ones the left and upper edges.
void InnerShade(Canvas& c, const Path& shape, Color shadow, float dx, float dy) {
  const Box b = shape.Bounds();
  c.Save();
  c.Clip(shape);
  Path p;
  // The margin keeps the shifted copy inside the rectangle for offsets up to the longer side.
  // Even-odd filling then turns the copy into a hole.
  const float m = std::max(b.W(), b.H());
  p.AddRect(b.x0 - m, b.y0 - m, b.W() + 2 * m, b.H() + 2 * m);
  p.Append(shape, Affine::Translation(-dx, -dy));
  c.Fill(p, shadow, FillRule::EvenOdd);
  c.Restore();
}

void Gloss(Canvas& c, float cx, float cy, float rx, float ry, float angle, float alpha) {
  c.Save();
  c.Translate(cx, cy);
  c.Rotate(angle);
  c.FillEllipse(0, 0, rx, ry, Color::White(alpha));
  c.Restore();
}

void Outline(Canvas& c, const Path& shape, Color color, float width) {
  if (width <= 0.f) return;
  c.Stroke(shape, color, width);
}

void Body(Canvas& c, const Path& shape, Color base, const BodyStyle& s) {
  const Box b = shape.Bounds();
  if (s.gradient) {
    c.Fill(shape, Paint::Linear(0, b.y0, 0, b.y1, base.Lighter(0.14f), base.Darker(0.04f)));
  } else {
    c.Fill(shape, base);
  }
  if (s.shade > 0.f) {
    // A shade of 0.16 on an opaque base becomes an alpha of 0.352, and values above about 0.45
    // would pass 1.
    InnerShade(c, shape, base.Darker(0.35f).WithAlpha(s.shade * 2.2f * base.a), b.W() * s.shadeDx,
               b.H() * s.shadeDy);
  }
  if (s.gloss > 0.f) {
    c.Save();
    c.Clip(shape);
    Gloss(c, b.x0 + b.W() * s.glossX, b.y0 + b.H() * s.glossY, b.W() * s.glossW, b.H() * s.glossH,
          s.glossAngle, s.gloss);
    c.Restore();
  }
  // Last and outside the clip, so the line keeps its full width and covers the edges of the fill
  // and shade.
  Outline(c, shape, s.hasOutlineColor ? s.outlineColor : OutlineOf(base), s.outline);
}

void SoftShadow(Canvas& c, float cx, float cy, float rx, float ry, float alpha) {
  c.Save();
  c.Translate(cx, cy);
  // Squashes a circle so the radial fade becomes elliptical; rx must not be zero.
  c.Scale(1.f, ry / rx);
  c.FillCircle(0, 0, rx, Paint::Radial(0, 0, rx, {{0.f, Color::Hex(0x2A1830, alpha)},
                                                  {0.55f, Color::Hex(0x2A1830, alpha * 0.7f)},
                                                  {1.f, Color::Hex(0x2A1830, 0.f)}}));
  c.Restore();
}

void Glow(Canvas& c, float cx, float cy, float r, Color color) {
  c.FillCircle(cx, cy, r, Paint::Radial(cx, cy, r, {{0.f, color}, {0.4f, color.WithAlpha(color.a * 0.55f)},
                                                    {1.f, color.WithAlpha(0.f)}}));
}

Path Star(float cx, float cy, float ro, float ri, int points, float rotation) {
  std::vector<Point> pts;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and inner corners alternate at half the tip spacing: 36 degrees for five points.
    const float a = rotation + kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = (i % 2 == 0) ? ro : ri;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return RoundedPolygon(pts, ro * 0.08f);
}

Path Leaf(float x0, float y0, float x1, float y1, float bulge) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float nx = -dy * bulge, ny = dx * bulge;
  Path p;
  p.MoveTo(x0, y0);
  p.CubicTo(x0 + dx * 0.25f + nx, y0 + dy * 0.25f + ny, x0 + dx * 0.7f + nx, y0 + dy * 0.7f + ny, x1, y1);
  p.CubicTo(x0 + dx * 0.7f - nx, y0 + dy * 0.7f - ny, x0 + dx * 0.25f - nx, y0 + dy * 0.25f - ny, x0, y0);
  return p.Close();
}

Path RoundedPolygon(const std::vector<Point>& pts, float radius) {
  Path p;
  const size_t n = pts.size();
  if (n < 3) return p.AddPolygon(pts);
  for (size_t i = 0; i < n; ++i) {
    const Point a = pts[(i + n - 1) % n], v = pts[i], b = pts[(i + 1) % n];
    const float la = std::hypot(a.x - v.x, a.y - v.y), lb = std::hypot(b.x - v.x, b.y - v.y);
    // Capping the cut at 45% of both edges keeps two neighbouring corners from overlapping on a
    // short edge. Neighbouring points must differ, because la and lb are divisors.
    const float r = std::min({radius, la * 0.45f, lb * 0.45f});
    const Point pa{v.x + (a.x - v.x) / la * r, v.y + (a.y - v.y) / la * r};
    const Point pb{v.x + (b.x - v.x) / lb * r, v.y + (b.y - v.y) / lb * r};
    if (i == 0) p.MoveTo(pa.x, pa.y);
    else p.LineTo(pa.x, pa.y);
    p.QuadTo(v.x, v.y, pb.x, pb.y);
  }
  return p.Close();
}

Path Ring(float cx, float cy, float ro, float ri) {
  Path p;
  p.AddCircle(cx, cy, ro);
  p.AddCircle(cx, cy, ri);
  return p;
}

Path Capsule(float x0, float y0, float x1, float y1, float r) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float a = std::atan2(dy, dx);
  Path p;
  p.AddArc(x1, y1, r, r, a - kPi / 2, a + kPi / 2);
  p.AddArc(x0, y0, r, r, a + kPi / 2, a + 3 * kPi / 2, true);
  return p.Close();
}

Path Cloud(float cx, float cy, float rx, float ry, int bumps, float depth, float phase) {
  Path p;
  const float step = 2 * kPi / static_cast<float>(bumps);
  for (int i = 0; i < bumps; ++i) {
    const float a0 = phase + step * static_cast<float>(i), a1 = a0 + step, am = (a0 + a1) * 0.5f;
    const Point s{cx + rx * std::cos(a0), cy + ry * std::sin(a0)};
    const Point e{cx + rx * std::cos(a1), cy + ry * std::sin(a1)};
    // A quadratic curve goes only part of the way to its control point, hence the extra reach.
    // With 14 bumps and depth 0.05, k is 1.11 and the bulge peaks at about 1.04 of the radius.
    const float k = 1.f + depth * 2.2f;
    const Point m{cx + rx * k * std::cos(am), cy + ry * k * std::sin(am)};
    if (i == 0) p.MoveTo(s.x, s.y);
    p.QuadTo(m.x, m.y, e.x, e.y);
  }
  return p.Close();
}

}  // namespace fp::art::toon
