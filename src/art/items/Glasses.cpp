// The eight glass shapes. Each is defined by the right half of its inside profile (half-width
// and height, top to bottom); the inside outline, the mask and the glass walls (offset
// outward) all come from that one profile, so the three layers always line up.
#include <cmath>
#include <string>

#include "art/items/Items.h"
#include "art/items/Toon.h"

namespace fp::art::items {
namespace {

constexpr float kW = 360.f, kH = 480.f;

enum class Extra { None, Stem, Handle, Jar };

struct GlassDef {
  std::vector<Point> profile;  // (half-width, y) control points from the rim down to the bottom centre
  float wall;                  // side wall thickness
  float base;                  // bottom thickness
  Extra extra;
  float stemBottom;            // stem glasses: where the foot sits
  float footHalf;              // half-width of the foot
  float cx = kW * 0.5f;        // centre line
};

const std::vector<GlassDef>& Defs() {
  static const std::vector<GlassDef> defs = {
      // 0 tumbler: wide, slightly tapered, heavy base.
      {{{132, 80}, {126, 200}, {118, 340}, {112, 402}, {100, 414}, {50, 416}, {0, 416}}, 9, 40, Extra::None, 0, 0},
      // 1 highball: tall and narrow.
      {{{86, 34}, {86, 200}, {84, 380}, {80, 424}, {66, 432}, {30, 433}, {0, 433}}, 8, 30, Extra::None, 0, 0},
      // 2 goblet: round bowl on a stem.
      {{{116, 40}, {128, 100}, {130, 170}, {112, 240}, {64, 282}, {0, 292}}, 7, 14, Extra::Stem, 452, 96},
      // 3 martini: a wide cone.
      {{{170, 52}, {120, 130}, {64, 214}, {14, 270}, {0, 276}}, 7, 14, Extra::Stem, 452, 104},
      // 4 mason jar: straight, rounded shoulders, threaded neck.
      {{{112, 70}, {114, 120}, {134, 160}, {136, 300}, {134, 400}, {116, 428}, {60, 432}, {0, 432}}, 9, 18, Extra::Jar, 0, 0},
      // 5 hurricane: flared, waisted, bulbous.
      {{{112, 34}, {98, 110}, {82, 190}, {110, 280}, {100, 350}, {52, 392}, {0, 400}}, 7, 14, Extra::Stem, 456, 90},
      // 6 mug: straight sides and a handle.
      {{{112, 74}, {112, 250}, {110, 410}, {98, 424}, {50, 426}, {0, 426}}, 11, 26, Extra::Handle, 0, 0, 160},
      // 7 flute: tall and slim on a stem.
      {{{66, 20}, {64, 120}, {56, 240}, {38, 318}, {14, 340}, {0, 342}}, 6, 12, Extra::Stem, 456, 84},
  };
  return defs;
}

// The profile densified with a Catmull-Rom spline (right side, top to bottom).
std::vector<Point> Dense(const std::vector<Point>& ctl) {
  std::vector<Point> out;
  const size_t n = ctl.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const Point p0 = ctl[i == 0 ? 0 : i - 1], p1 = ctl[i], p2 = ctl[i + 1], p3 = ctl[std::min(i + 2, n - 1)];
    for (int k = 0; k < 16; ++k) {
      const float t = static_cast<float>(k) / 16.f, t2 = t * t, t3 = t2 * t;
      auto cr = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
      };
      out.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)});
    }
  }
  out.push_back(ctl.back());
  return out;
}

// Offsets the right-side profile outward: sides by `wall`, the bottom by `base`.
std::vector<Point> Offset(const std::vector<Point>& p, float wall, float base) {
  std::vector<Point> out;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point a = p[i == 0 ? 0 : i - 1], b = p[std::min(i + 1, p.size() - 1)];
    float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::max(1e-4f, std::hypot(dx, dy));
    dx /= len;
    dy /= len;
    const float nx = dy, ny = -dx;  // outward for a profile walked downwards on the right
    const float down = std::max(0.f, ny);
    const float off = wall + (base - wall) * down * down;
    out.push_back({p[i].x + nx * off, p[i].y + ny * off});
  }
  out.front().x = p.front().x + wall;  // the rim stays level
  out.front().y = p.front().y;
  out.back().x = 0.f;
  return out;
}

Path Mirror(const std::vector<Point>& right, float cx) {
  Path p;
  p.MoveTo(cx - right.front().x, right.front().y);
  p.LineTo(cx + right.front().x, right.front().y);
  for (size_t i = 1; i < right.size(); ++i) p.LineTo(cx + right[i].x, right[i].y);
  for (size_t i = right.size(); i-- > 1;) p.LineTo(cx - right[i].x, right[i].y);
  return p.Close();
}

// Only the walls (both sides and the bottom) as an open line, for edge strokes.
Path SideLine(const std::vector<Point>& right, float cx) {
  Path p;
  p.MoveTo(cx - right.front().x, right.front().y);
  for (size_t i = 1; i < right.size(); ++i) p.LineTo(cx - right[i].x, right[i].y);
  for (size_t i = right.size() - 1; i-- > 0;) p.LineTo(cx + right[i].x, right[i].y);
  return p;
}

struct GlassGeometry {
  std::vector<Point> inner, outer;
  Path innerPath, outerPath;
};

GlassGeometry Geometry(const GlassDef& d) {
  GlassGeometry g;
  g.inner = Dense(d.profile);
  g.outer = Offset(g.inner, d.wall, d.base);
  g.innerPath = Mirror(g.inner, d.cx);
  g.outerPath = Mirror(g.outer, d.cx);
  return g;
}

const Color kEdge = Color::Hex(0x5C87AE);
const Color kGlass = Color::Hex(0xE6F5FF);

void Extras(Canvas& c, const GlassDef& d, const GlassGeometry& g, bool front) {
  const float bottom = g.outer.back().y;
  if (d.extra == Extra::Stem) {
    Path stem;
    const float top = bottom - 4;
    stem.MoveTo(d.cx - 12, top).CubicTo(d.cx - 8, top + 30, d.cx - 8, d.stemBottom - 40, d.cx - 10, d.stemBottom - 6);
    stem.LineTo(d.cx + 10, d.stemBottom - 6).CubicTo(d.cx + 8, d.stemBottom - 40, d.cx + 8, top + 30, d.cx + 12, top).Close();
    Path foot;
    foot.AddEllipse(d.cx, d.stemBottom, d.footHalf, 14);
    if (front) {
      c.Fill(foot, kGlass.WithAlpha(0.55f));
      c.Stroke(foot, kEdge.WithAlpha(0.85f), 4.f);
      c.Fill(Path().AddEllipse(d.cx - d.footHalf * 0.4f, d.stemBottom - 4, d.footHalf * 0.3f, 3.5f), Color::White(0.8f));
      c.Fill(stem, kGlass.WithAlpha(0.6f));
      c.Stroke(stem, kEdge.WithAlpha(0.85f), 4.f);
      c.Fill(Path().AddRoundRect(d.cx - 5, bottom + 8, 4, d.stemBottom - bottom - 30, 2), Color::White(0.75f));
    }
  } else if (d.extra == Extra::Handle && front) {
    const float x0 = d.cx + g.outer[0].x - 4;
    Path handle;
    handle.MoveTo(x0, 140).CubicTo(x0 + 90, 130, x0 + 90, 340, x0, 330);
    StrokeStyle s;
    s.width = 40.f;
    c.Stroke(handle, kEdge.WithAlpha(0.85f), [&] { StrokeStyle o = s; o.width = 48.f; return o; }());
    c.Stroke(handle, Color::Hex(0xF4FBFF), s);
    c.Stroke(Path().MoveTo(x0 + 30, 175).CubicTo(x0 + 55, 195, x0 + 55, 270, x0 + 30, 290), Color::White(0.9f), 6.f);
  } else if (d.extra == Extra::Jar && front) {
    // Screw threads around the neck.
    const float hw = g.outer[0].x;
    for (int i = 0; i < 3; ++i) {
      const float y = 86.f + static_cast<float>(i) * 20.f;
      c.Stroke(Path().MoveTo(d.cx - hw - 2, y).QuadTo(d.cx, y + 10, d.cx + hw + 2, y - 4), kEdge.WithAlpha(0.6f), 5.f);
    }
    // Embossed panel.
    c.Stroke(Path().AddRoundRect(d.cx - 70, 210, 140, 150, 24), Color::White(0.5f), 5.f);
  }
}

void DrawBack(Canvas& c, const GlassDef& d) {
  const GlassGeometry g = Geometry(d);
  c.Fill(g.innerPath, Paint::Linear(0, g.inner.front().y, 0, g.inner.back().y, Color::Hex(0xCFEAFF, 0.16f),
                                    Color::Hex(0xB5DAF5, 0.26f)));
  // The far half of the rim.
  const float hw = g.inner.front().x + d.wall * 0.5f, y0 = g.inner.front().y;
  c.Stroke(Path().AddArc(d.cx, y0, hw, hw * 0.11f, toon::kPi, 2 * toon::kPi), kEdge.WithAlpha(0.35f), 4.f);
  // A faint reflection on the back wall.
  c.Save();
  c.Clip(g.innerPath);
  c.Fill(Path().AddRoundRect(d.cx + g.inner.front().x * 0.35f, y0 + 30, 14, (g.inner.back().y - y0) * 0.6f, 7), Color::White(0.14f));
  c.Restore();
}

void DrawMask(Canvas& c, const GlassDef& d) { c.Fill(Geometry(d).innerPath, Color::White()); }

void DrawFront(Canvas& c, const GlassDef& d) {
  const GlassGeometry g = Geometry(d);
  Extras(c, d, g, true);
  const float y0 = g.inner.front().y, y1 = g.outer.back().y;
  // A faint sheen over whatever is inside.
  c.Fill(g.innerPath, Color::Hex(0xEAF6FF, 0.08f));
  // Walls: outer minus inner.
  Path walls;
  walls.Append(g.outerPath);
  walls.Append(g.innerPath);
  c.Fill(walls, Paint::Linear(d.cx - g.outer[0].x, 0, d.cx + g.outer[0].x, 0,
                              {{0.f, Color::Hex(0xD2ECFF, 0.75f)}, {0.5f, kGlass.WithAlpha(0.4f)}, {1.f, Color::Hex(0xC4E2F8, 0.75f)}}),
         FillRule::EvenOdd);
  // Highlights.
  c.Save();
  c.Clip(g.outerPath);
  const float hl = d.cx - g.inner[g.inner.size() / 3].x + 10;
  c.Fill(Path().AddRoundRect(hl, y0 + 24, 16, (y1 - y0) * 0.55f, 8), Color::White(0.55f));
  c.Fill(Path().AddRoundRect(hl + 24, y0 + 30, 6, (y1 - y0) * 0.3f, 3), Color::White(0.4f));
  c.Fill(Path().AddRoundRect(d.cx + g.inner[g.inner.size() / 2].x - 22, y0 + (y1 - y0) * 0.45f, 8, (y1 - y0) * 0.3f, 4),
         Color::White(0.35f));
  c.Restore();
  // Edges.
  c.Stroke(SideLine(g.inner, d.cx), kEdge.WithAlpha(0.45f), 3.f);
  c.Stroke(g.outerPath, kEdge.WithAlpha(0.9f), 4.5f);
  // Rim.
  const float hw = g.inner.front().x + d.wall * 0.5f;
  Path rim;
  rim.AddEllipse(d.cx, y0, hw, hw * 0.11f);
  c.Stroke(rim, kEdge.WithAlpha(0.8f), d.wall + 5.f);
  c.Stroke(rim, Color::Hex(0xF5FBFF, 0.95f), d.wall);
  c.Stroke(Path().AddArc(d.cx, y0, hw, hw * 0.11f, toon::Deg(110), toon::Deg(160)), Color::White(), 3.f);
}

void DrawIcon(Canvas& c, int index) {
  const GlassDef& d = Defs()[static_cast<size_t>(index)];
  Path disc;
  disc.AddCircle(75, 75, 70);
  c.Fill(disc, Paint::Linear(0, 5, 0, 145, Color::Hex(0xBFE8FF), Color::Hex(0x7CC3F0)));
  c.Stroke(disc, Color::Hex(0x3F7FB8), 5.f);
  c.Save();
  c.Translate(75, 76);
  c.Scale(0.24f);
  c.Translate(-d.cx, -kH * 0.5f);
  DrawBack(c, d);
  c.Save();
  c.Clip(Geometry(d).innerPath);
  const float top = Geometry(d).inner.front().y;
  c.FillRect(0, top + (kH - top) * 0.25f, kW, kH, Color::Hex(0xFF9F43));
  c.FillEllipse(d.cx, top + (kH - top) * 0.25f, 200, 16, Color::Hex(0xFFC27A));
  c.Restore();
  DrawFront(c, d);
  c.Restore();
}

}  // namespace

void AddGlasses(ItemList& out) {
  for (int i = 0; i < static_cast<int>(Defs().size()); ++i) {
    const std::string base = "glass/" + std::to_string(i);
    const GlassDef* d = &Defs()[static_cast<size_t>(i)];
    out.push_back({base + "/front", kW, kH, 0.5f, 0.5f, [d](Canvas& c) { DrawFront(c, *d); }});
    out.push_back({base + "/back", kW, kH, 0.5f, 0.5f, [d](Canvas& c) { DrawBack(c, *d); }});
    out.push_back({base + "/mask", kW, kH, 0.5f, 0.5f, [d](Canvas& c) { DrawMask(c, *d); }});
    out.push_back({base + "/icon", 150, 150, 0.5f, 0.5f, [i](Canvas& c) { DrawIcon(c, i); }});
  }
}

}  // namespace fp::art::items
