/*
 * Paints the ring as two closed strips of triangles: a wide translucent dark one first, then a
 * narrower amber one over it, which leaves the dark showing only at the margins. Draw and
 * DrawOnOverlay test closeFocused() in opposite ways, so for one focus state at most one of them
 * paints. Both pass the focus rectangle to Ring, which turns it into frame pixels, and Ring has
 * Band build and submit each strip.
 */
#include "platform/sdl/FocusRingPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/FocusNavigator.h"

namespace fp::sdl {
namespace {

constexpr int kCornerSegments = 8;
// In reference pixels: the ring sits this far outside the button, this wide, this round.
constexpr float kGap = 6, kWidth = 10, kEdge = 4, kRadius = 28;

// The outline of a rounded rectangle, clockwise from the top-left corner's start.
void Outline(const Rect& r, float radius, std::vector<SDL_FPoint>& out) {
  out.clear();
  // Capped at half the shorter side so the corner arcs cannot overlap: a 40 x 100 box gets at most
  // 20.
  const float rad = std::min({radius, r.width / 2, r.height / 2});
  // Top right, bottom right, bottom left, top left: the order must match the angles below, which
  // advance 90 degrees a corner.
  const SDL_FPoint centres[4] = {{r.x + r.width - rad, r.y + rad},
                                 {r.x + r.width - rad, r.y + r.height - rad},
                                 {r.x + rad, r.y + r.height - rad},
                                 {r.x + rad, r.y + rad}};
  for (int corner = 0; corner < 4; ++corner) {
    // Both ends are included, so a corner has 9 points and the outline 36; the straight sides come
    // from joining one corner's last point to the next one's first.
    for (int i = 0; i <= kCornerSegments; ++i) {
      // Angles in frame space (y down): top-right corner runs from -90 to 0 degrees.
      const float a = (static_cast<float>(corner - 1) + static_cast<float>(i) / kCornerSegments) * kPi / 2;
      out.push_back({centres[corner].x + std::cos(a) * rad, centres[corner].y + std::sin(a) * rad});
    }
  }
}

Rect Grow(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

}  // namespace

void FocusRingPainter::Band(const Rect& box, float radius, float inset, float outset, SDL_Color color) {
  std::vector<SDL_FPoint> inner, outer;
  // The radius grows with the box, so both outlines curve about the same centres unless the cap
  // applies.
  Outline(Grow(box, inset), radius + inset, inner);
  Outline(Grow(box, outset), radius + outset, outer);
  vertices_.clear();
  indices_.clear();
  const int n = static_cast<int>(inner.size());
  for (int i = 0; i < n; ++i) {
    vertices_.push_back({inner[static_cast<std::size_t>(i)], color, {0, 0}});
    vertices_.push_back({outer[static_cast<std::size_t>(i)], color, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    // Even vertices are inner, odd ones outer. The modulo closes the ring: with 36 points, i = 35
    // joins vertices 70 and 71 to 0 and 1.
    const int a = 2 * i, b = 2 * ((i + 1) % n);
    indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

void FocusRingPainter::Draw(Engine& engine, int width, int height) {
  const FocusNavigator* nav = engine.FindSystem<FocusNavigator>();
  if (!nav || nav->closeFocused()) return;
  if (const std::optional<Rect> focus = nav->focusRect()) Ring(engine, *focus, width, height);
}

void FocusRingPainter::DrawOnOverlay(Engine& engine, int width, int height) {
  const FocusNavigator* nav = engine.FindSystem<FocusNavigator>();
  if (!nav || !nav->closeFocused()) return;
  if (const std::optional<Rect> focus = nav->focusRect()) Ring(engine, *focus, width, height);
}

void FocusRingPainter::Ring(Engine& engine, const Rect& focus, int width, int height) {
  const EngineConfig& cfg = engine.config();
  const float sx = static_cast<float>(width) / static_cast<float>(std::max(1, cfg.screenWidth));
  const float sy = static_cast<float>(height) / static_cast<float>(std::max(1, cfg.screenHeight));
  const float lh = static_cast<float>(cfg.screenHeight);
  // Flips y: on a 1920 high screen, a button at y 100 and 80 high has its top edge at 1740 from
  // the top.
  const Rect box{focus.x * sx, (lh - focus.y - focus.height) * sy, focus.width * sx, focus.height * sy};
  const float px = sy;  // frame pixels per reference pixel
  // Without a texture, SDL_RenderGeometry blends by this draw mode; the dark strip's alpha needs
  // it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const float gap = kGap * px, band = kWidth * px, edge = std::max(1.0f, kEdge * px), radius = kRadius * px;
  // At scale 1 the dark strip spans 2 to 20 pixels outside the box and the amber one 6 to 16.
  Band(box, radius, gap - edge, gap + band + edge, {20, 24, 38, 200});
  Band(box, radius, gap, gap + band, {255, 214, 64, 255});
}

}  // namespace fp::sdl
