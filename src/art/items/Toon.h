#pragma once
// The house style shared by every drawing: flat colour bodies with a soft darker outline,
// a gentle inner shade on the lower right, and a glossy highlight on the upper left.
#include <numbers>
#include <vector>

#include "art/vector/Canvas.h"

namespace fp::art::toon {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float Deg(float degrees) { return degrees * kPi / 180.f; }

// The outline colour that goes with a body colour: deeper, a touch towards plum.
Color OutlineOf(Color base);

struct BodyStyle {
  float outline = 6.f;           // stroke width; 0 for none
  float shade = 0.16f;           // darkness of the inner shade; 0 for none
  float shadeDx = 0.10f;         // shade offset as a fraction of the shape's size
  float shadeDy = 0.12f;
  float gloss = 0.55f;           // highlight alpha; 0 for none
  float glossX = 0.27f, glossY = 0.22f;   // highlight centre, fraction of the box
  float glossW = 0.15f, glossH = 0.075f;  // highlight radii, fraction of the box width/height
  float glossAngle = -0.7f;
  bool gradient = true;          // subtle top-light vertical gradient on the base
  bool hasOutlineColor = false;
  Color outlineColor{};
};

// A style with the given outline width, shade darkness and gloss alpha.
BodyStyle Style(float outline, float shade, float gloss);

// Base fill, shade and highlight clipped to the shape, then its outline.
void Body(Canvas& c, const Path& shape, Color base, const BodyStyle& style = {});
// Only the shade / highlight parts (for shapes filled some other way).
void InnerShade(Canvas& c, const Path& shape, Color shadow, float dx, float dy);
void Gloss(Canvas& c, float cx, float cy, float rx, float ry, float angle, float alpha);
void Outline(Canvas& c, const Path& shape, Color color, float width);
// A soft elliptical drop shadow (radial fade).
void SoftShadow(Canvas& c, float cx, float cy, float rx, float ry, float alpha);
// A soft glow disc fading to nothing.
void Glow(Canvas& c, float cx, float cy, float r, Color color);

// Shape builders.
Path Star(float cx, float cy, float rOuter, float rInner, int points, float rotation = -kPi / 2);
Path Leaf(float x0, float y0, float x1, float y1, float bulge);  // pointed almond along a line
Path RoundedPolygon(const std::vector<Point>& pts, float radius);
Path Ring(float cx, float cy, float rOuter, float rInner);        // fill with even-odd
Path Capsule(float x0, float y0, float x1, float y1, float radius);
// Scalloped (bumpy) closed circle: `bumps` round bulges of depth `depth`.
Path Cloud(float cx, float cy, float rx, float ry, int bumps, float depth, float phase = 0.f);

}  // namespace fp::art::toon
