#include "platform/sdl/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fp::sdl {
namespace {

Color Dim(Color c) { return {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a}; }

// The sprite's rect in local units around its pivot.
Rect PivotRect(const Sprite& sprite, Vector2 size) {
  const Vector2 pivot = sprite ? sprite.data()->pivot : Vector2{0.5f, 0.5f};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

TexRegion Offset(TexRegion r, Vector2 offset) {
  r.u0 += offset.x;
  r.u1 += offset.x;
  r.t0 += offset.y;
  r.t1 += offset.y;
  return r;
}

// The point where a ray from `c` (inside or on the unit square) in direction `deg` leaves it.
Vector2 Exit(Vector2 c, float deg) {
  const float dx = std::cos(deg * kDeg2Rad), dy = std::sin(deg * kDeg2Rad);
  float t = 1e9f;
  if (std::fabs(dx) > 1e-5f) t = std::min(t, ((dx > 0 ? 1.0f : 0.0f) - c.x) / dx);
  if (std::fabs(dy) > 1e-5f) t = std::min(t, ((dy > 0 ? 1.0f : 0.0f) - c.y) / dy);
  t = std::max(t, 0.0f);
  return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

// The part of the unit square swept from `startDeg` by `sweepDeg` (negative: clockwise)
// around `c`, as a fan: the centre first, then the boundary in sweep order.
std::vector<Vector2> Sweep(Vector2 c, float startDeg, float sweepDeg) {
  std::vector<Vector2> pts{c, Exit(c, startDeg)};
  const float dir = sweepDeg < 0 ? -1.0f : 1.0f;
  const float span = std::fabs(sweepDeg);
  std::vector<std::pair<float, Vector2>> corners;
  for (Vector2 q : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
    if (Vector2::Distance(q, c) < 1e-5f) continue;
    const float a = std::atan2(q.y - c.y, q.x - c.x) * kRad2Deg;
    float along = std::fmod(dir * (a - startDeg), 360.0f);
    if (along < 0) along += 360.0f;
    if (along > 1e-4f && along < span - 1e-4f) corners.emplace_back(along, q);
  }
  std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& [along, q] : corners) pts.push_back(q);
  pts.push_back(Exit(c, startDeg + sweepDeg));
  return pts;
}

std::vector<Vector2> RadialFill(Image::FillMethod method, int origin, bool clockwise, float amount) {
  const int o = ((origin % 4) + 4) % 4;
  const float cw = clockwise ? -1.0f : 1.0f;
  switch (method) {
    case Image::FillMethod::Radial90: {
      // Origins are corners: bottom-left, top-left, top-right, bottom-right.
      static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static constexpr float kInward[4] = {45, -45, 225, 135};
      return Sweep(kCorner[o], kInward[o] - cw * 45.0f, cw * 90.0f * amount);
    }
    case Image::FillMethod::Radial180: {
      // Origins are edge midpoints: bottom, right, top, left.
      static constexpr Vector2 kEdge[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
      static constexpr float kInward[4] = {90, 180, 270, 0};
      return Sweep(kEdge[o], kInward[o] - cw * 90.0f, cw * 180.0f * amount);
    }
    default: {
      static constexpr float kStart[4] = {270, 0, 90, 180};  // from bottom, right, top, left
      return Sweep({0.5f, 0.5f}, kStart[o], cw * 360.0f * amount);
    }
  }
}

// How much larger than at the display scale an art sprite is drawn along each axis, and the
// output pixels the picture covers once over (for its raster).
// `held`: the raster scale over the frame's while a window being resized holds the old one;
// the size a picture is made at then follows the raster scale, not the frame changing under it.
Drawn Drawing(const Sprite& sprite, float rasterScale, const Affine2D& m, const Rect& local, const TexRegion& region,
              float held = 1) {
  if (!sprite || sprite.data()->texture) return {};
  const Vector2 px = sprite.data()->sizePixels * rasterScale;
  const float du = region.u1 - region.u0, dt = region.t1 - region.t0;
  if (px.x <= 0 || px.y <= 0 || du <= 0 || dt <= 0) return {};
  const float w = std::fabs(local.width) * std::hypot(m.a, m.b) / du;
  const float h = std::fabs(local.height) * std::hypot(m.c, m.d) / dt;
  return {w / px.x, h / px.y, w * held, h * held};
}
float Detail(const Sprite& sprite, float rasterScale, const Affine2D& m, const Rect& local, const TexRegion& region) {
  return Drawing(sprite, rasterScale, m, local, region).detail();
}

SDL_Rect ToPixels(const Rect& r, int width, int height) {
  const int x0 = std::clamp(static_cast<int>(std::floor(r.x)), 0, width);
  const int y0 = std::clamp(static_cast<int>(std::floor(r.y)), 0, height);
  const int x1 = std::clamp(static_cast<int>(std::ceil(r.x + r.width)), 0, width);
  const int y1 = std::clamp(static_cast<int>(std::ceil(r.y + r.height)), 0, height);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Union(const Rect& a, const Rect& b) {
  if (a.width <= 0 || a.height <= 0) return b;
  if (b.width <= 0 || b.height <= 0) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts)
    : renderer_(renderer), textures_(textures), texts_(texts), painter_(renderer), masks_(renderer) {}

void SceneRenderer::Begin(Engine& engine, SDL_Texture* frame, int width, int height) {
  const EngineConfig& cfg = engine.config();
  const float lw = static_cast<float>(std::max(1, cfg.screenWidth));
  const float lh = static_cast<float>(std::max(1, cfg.screenHeight));
  frame_ = frame;
  width_ = width;
  height_ = height;
  painter_.BeginFrame(engine.time().realtimeSinceStartup);
  const float sx = static_cast<float>(width) / lw, sy = static_cast<float>(height) / lh;
  pixelsPerRef_ = sy;
  const float worldPpu = lh / (2.0f * (cfg.orthographicSize > 0 ? cfg.orthographicSize : 1.0f));
  pixelsPerUnit_ = worldPpu * sy;
  // World (y up, origin at the centre) to output pixels (y down, origin top-left).
  worldToOutput_ = {worldPpu * sx, 0, 0, -worldPpu * sy, lw / 2 * sx, lh / 2 * sy};
  rasterScale_ = artScale_ > 0 ? artScale_ : pixelsPerRef_;
  textures_.SetScale(rasterScale_);
  list_.Build(engine.scenes());
}

void SceneRenderer::Draw(Engine& engine, SDL_Texture* frame, int width, int height) {
  DrawChanges(engine, frame, width, height, true);
}

void SceneRenderer::Collect() {
  collecting_ = true;
  notes_.clear();
  groupBoxes_.clear();
  DrawItems();
  collecting_ = false;
}

namespace {

constexpr uint64_t kHashSeed = 14695981039346656037ull;  // FNV-1a
constexpr uint64_t kHashPrime = 1099511628211ull;

// Linear filtering and the software renderer's rounding may touch a pixel past the bounds.
constexpr int kBleed = 2;

SDL_Rect Grow(const SDL_Rect& r, int by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

bool Meet(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect Join(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

long Area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

SDL_Rect Clip(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Holds nothing more than the rect itself.
SDL_Rect Same(const SDL_Rect& r) { return r; }

// What of `q` lies outside `p`, added to `out` in up to four rects: the bands above and below
// `p`, then left and right of it.
void Cut(const SDL_Rect& q, const SDL_Rect& p, std::vector<SDL_Rect>& out) {
  if (!Meet(q, p)) {
    out.push_back(q);
    return;
  }
  const int top = std::max(q.y, p.y), bottom = std::min(q.y + q.h, p.y + p.h);
  if (top > q.y) out.push_back({q.x, q.y, q.w, top - q.y});
  if (bottom < q.y + q.h) out.push_back({q.x, bottom, q.w, q.y + q.h - bottom});
  if (p.x > q.x) out.push_back({q.x, top, p.x - q.x, bottom - top});
  if (p.x + p.w < q.x + q.w) out.push_back({p.x + p.w, top, q.x + q.w - p.x - p.w, bottom - top});
}

// Whether every pixel of `r` lies in one of `pieces`.
bool Within(const SDL_Rect& r, const std::vector<SDL_Rect>& pieces) {
  if (r.w <= 0 || r.h <= 0) return true;
  std::vector<SDL_Rect> left{r}, next;
  for (const SDL_Rect& p : pieces) {
    next.clear();
    for (const SDL_Rect& q : left) Cut(q, p, next);
    left.swap(next);
    if (left.empty()) return true;
  }
  return false;
}

}  // namespace

// What drawing an area again costs, in pixels' worth: its pixels; the frame's things walked
// and drawn once more, clipped to it; and each stretched copy it cuts, which is stretched whole
// (about twice a drawn pixel's work for each of the copy's pixels).
long SceneRenderer::AreaCost::operator()(const SDL_Rect& r) const {
  constexpr long kWalk = 24 * 1024;
  long cost = Area(r) + kWalk;
  for (const SDL_Rect& s : stretched) {
    const bool held = s.x >= r.x && s.y >= r.y && s.x + s.w <= r.x + r.w && s.y + s.h <= r.y + r.h;
    if (Meet(r, s) && !held) cost += 2 * Area(s);
  }
  return cost;
}

SceneRenderer::AreaCost SceneRenderer::Costs() const {
  AreaCost costs;
  for (const Note& n : notes_) {
    if (n.stretched && n.quad) costs.stretched.push_back(ToPixels(n.bounds, width_, height_));
  }
  return costs;
}

namespace {

// Adds `r` to a short list of areas (they may overlap: each is filled and drawn whole). Two
// are drawn as one when the rect holding both costs no more than the two apart; past
// kMaxAreas, the two whose union costs least more merge. `hold` grows a rect to all it must
// hold whole.
template <class Cost, class Hold>
void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect r, const Cost& cost, const Hold& hold) {
  constexpr std::size_t kMaxAreas = 12;
  if (r.w <= 0 || r.h <= 0) return;
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = areas.begin(); it != areas.end(); ++it) {
      const SDL_Rect joined = hold(Join(*it, r));
      if (cost(joined) <= cost(*it) + cost(r)) {
        r = joined;
        areas.erase(it);
        merged = true;
        break;
      }
    }
  }
  areas.push_back(r);
  while (areas.size() > kMaxAreas) {
    std::size_t bi = 0, bj = 1;
    long best = -1;
    for (std::size_t i = 0; i < areas.size(); ++i) {
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        const long growth = cost(hold(Join(areas[i], areas[j]))) - cost(areas[i]) - cost(areas[j]);
        if (best < 0 || growth < best) {
          best = growth;
          bi = i;
          bj = j;
        }
      }
    }
    const SDL_Rect joined = hold(Join(areas[bi], areas[bj]));
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bi));
    AddArea(areas, joined, cost, hold);
  }
}

}  // namespace

// A note's hash tells what it draws and where (its bounds follow from it), so a note found on
// both sides draws the same pixels there. The frame differs from the one shown only within
// the notes found on one side (the k-th note of a hash now is the k-th shown), and where notes
// found on both are drawn in another order: from the first of them out of its place to the
// last. A change of one thing does not touch its neighbours in drawing order.
std::vector<SDL_Rect> SceneRenderer::Changed() const {
  auto byHash = [](const std::vector<Note>& notes) {
    std::vector<std::size_t> out(notes.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = i;
    std::stable_sort(out.begin(), out.end(), [&](std::size_t x, std::size_t y) { return notes[x].hash < notes[y].hash; });
    return out;
  };
  const std::vector<std::size_t> was = byHash(shown_), now = byHash(notes_);
  constexpr std::size_t kNone = ~std::size_t{0};
  std::vector<std::size_t> shownAs(notes_.size(), kNone);  // each note's match among those shown
  std::vector<bool> kept(shown_.size(), false);
  for (std::size_t i = 0, j = 0; i < was.size() && j < now.size();) {
    const uint64_t a = shown_[was[i]].hash, b = notes_[now[j]].hash;
    if (a < b) {
      ++i;
    } else if (b < a) {
      ++j;
    } else {
      shownAs[now[j++]] = was[i];
      kept[was[i++]] = true;
    }
  }
  std::vector<SDL_Rect> areas;
  const AreaCost costs = Costs();
  // Two marks are drawn as one where that costs less, holding the boxes the one meets (see Widen).
  const auto hold = [this](const SDL_Rect& r) { return Hold(r); };
  auto mark = [&](const Note& n) {
    const SDL_Rect px = ToPixels(n.bounds, width_, height_);
    if (px.w > 0 && px.h > 0) AddArea(areas, Grow(px, kBleed), costs, hold);
  };
  // Those matched, in the order drawn now, by their place in the frame shown.
  std::vector<std::size_t> order, inOrder;
  for (std::size_t k = 0; k < notes_.size(); ++k) {
    if (shownAs[k] == kNone) {
      mark(notes_[k]);
    } else {
      order.push_back(k);
      inOrder.push_back(shownAs[k]);
    }
  }
  for (std::size_t k = 0; k < shown_.size(); ++k) {
    if (!kept[k]) mark(shown_[k]);
  }
  std::vector<std::size_t> sorted = inOrder;
  std::sort(sorted.begin(), sorted.end());
  std::size_t first = 0, last = inOrder.size();
  while (first < last && inOrder[first] == sorted[first]) ++first;
  while (last > first && inOrder[last - 1] == sorted[last - 1]) --last;
  for (std::size_t k = first; k < last; ++k) mark(notes_[order[k]]);
  return areas;
}

// A drift: the same quads in the same order as the previous frame and the frame shown, each
// corner moved by under 2 reference pixels since the previous frame and under 16 since the
// frame shown, each tint by at most 1/255 and 4/255 (slow idle loops: a bobbing logo, a
// breathing character).
bool SceneRenderer::Drifted() const {
  if (previous_.size() != notes_.size() || shown_.size() != notes_.size()) return false;
  const float step = 2 * pixelsPerRef_, drift = 16 * pixelsPerRef_;
  constexpr float kTintStep = 1.0f / 255.0f + 1e-6f, kTintDrift = 4.0f / 255.0f + 1e-6f;
  auto near = [](const Note& a, const Note& b, float pixels, float tint) {
    if (a.hash == b.hash) return true;
    if (!a.quad || !b.quad || a.shape != b.shape) return false;
    const Rect& r = b.local;
    for (const Vector2 p : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                            Vector2{r.x + r.width, r.y + r.height}}) {
      const Vector2 d = a.m.Apply(p) - b.m.Apply(p);
      if (std::fabs(d.x) >= pixels || std::fabs(d.y) >= pixels) return false;
    }
    return std::fabs(a.color.r - b.color.r) <= tint && std::fabs(a.color.g - b.color.g) <= tint &&
           std::fabs(a.color.b - b.color.b) <= tint && std::fabs(a.color.a - b.color.a) <= tint;
  };
  for (std::size_t i = 0; i < notes_.size(); ++i) {
    if (!near(previous_[i], notes_[i], step, kTintStep) || !near(shown_[i], notes_[i], drift, kTintDrift)) return false;
  }
  return true;
}

bool SceneRenderer::DrawChanges(Engine& engine, SDL_Texture* frame, int width, int height, bool everything,
                                const std::vector<SDL_Rect>& alsoRedraw, bool holdDrift,
                                const std::vector<SDL_Rect>& redrawNow) {
  Begin(engine, frame, width, height);
  FindCovers();
  // Looking the frame over notes the pictures it lacks; they are made side by side, then it is
  // looked over again with them.
  textures_.DeferMisses(true);
  Collect();
  textures_.DeferMisses(false);
  texts_.DeferMisses(false);
  const int made = textures_.MakeDeferred();
  // With pictures made the frame is drawn whole (see `all`), and a text it still lacks is
  // rendered as it is drawn, after what lies under it, instead of on this look-over: a big
  // picture's copy (the software renderer scales it in a surface of its own) and every new
  // text are then not held at once. The frame is looked over once more once it is drawn.
  bool textsWhenDrawn = false;
  if (texts_.TakeDeferred() || made > 0) {
    textsWhenDrawn_ = made > 0;
    Collect();
    textsWhenDrawn_ = false;
    textsWhenDrawn = texts_.TakeDeferred();
  }
  NoteFocusRing(engine);
  const SDL_Rect whole{0, 0, width, height};
  bool all = everything || !shownValid_ || frame != shownFrame_ || width != shownWidth_ || height != shownHeight_ ||
             rasterScale_ != shownScale_;
  // A frame with pictures made or made again (a new raster, a changed run-time texture), with
  // texts rendered as it is drawn, or with placeholders come or gone over it, is drawn in part
  // too (the notes tell a texture made at the address of an old one by its serial), unless
  // most of it changed.
  const bool once = textures_.uploadCount() != shownUploads_ || textsWhenDrawn || !redrawNow.empty();
  heldDrift_ = false;
  std::vector<SDL_Rect> areas;
  if (all) {
    areas.push_back(whole);
  } else {
    areas = Changed();
    const AreaCost costs = Costs();
    for (const SDL_Rect& r : redrawNow) AddArea(areas, r, costs, Same);
    // Texts not rendered yet are not in the notes: such a frame is looked over again once drawn.
    // A frame after pictures were made that shows nothing new is drawn whole still, as it was
    // (held instead, a window held some 15 MB more from its splash on, and its peak grew).
    const bool uploaded = textures_.uploadCount() != shownUploads_;
    const bool hold = !textsWhenDrawn && !uploaded && (areas.empty() || (holdDrift && redrawNow.empty() && Drifted()));
    if (hold) {
      heldDrift_ = !areas.empty();
      previous_.swap(notes_);
      return false;
    }
    if (areas.empty()) areas.push_back(whole);
    for (const SDL_Rect& r : alsoRedraw) AddArea(areas, r, costs, Same);
    Widen(areas);
    // Each area draws again all that reaches into it (a turned copy whole, however little of it
    // shows there): areas holding most of the frame draw it faster as one, where it makes no
    // other pixels.
    long drawn = 0;
    for (const SDL_Rect& r : areas) drawn += Area(r);
    if (once && drawn * 3 >= Area(whole) * 2) {
      all = true;
      areas.assign(1, whole);
    }
  }

  stats_ = {};
  const uint64_t callsBefore = painter_.drawCalls();
  SDL_SetRenderTarget(renderer_, frame);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (all) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    DrawItems();
    focusRing_.Draw(engine, width, height);  // over the whole scene, under the ad placeholders
  } else {
    DrawAreas(engine, areas);
  }
  if (textsWhenDrawn) {
    // The record of what the frame shows, with the texts rendered as it was drawn.
    const Stats drawn = stats_;
    Collect();
    NoteFocusRing(engine);
    stats_ = drawn;
    if (!all) {
      // The texts' own places were not known when the areas were chosen: what changed outside
      // them is drawn now.
      std::vector<SDL_Rect> more = Changed();
      std::erase_if(more, [&](const SDL_Rect& r) { return Within(Clip(r, whole), areas); });
      Widen(more);
      DrawAreas(engine, more);
      areas.insert(areas.end(), more.begin(), more.end());
    }
  }
  texts_.EndFrame();
  textures_.PurgeExpired();
  stats_.drawCalls = painter_.drawCalls() - callsBefore;
  areas_ = std::move(areas);
  shown_ = notes_;
  previous_.swap(notes_);
  shownValid_ = true;
  shownFrame_ = frame;
  shownWidth_ = width;
  shownHeight_ = height;
  shownScale_ = rasterScale_;
  shownUploads_ = textures_.uploadCount();
  return true;
}

SDL_Rect SceneRenderer::Hold(SDL_Rect r) const {
  for (bool grew = true; grew;) {
    grew = false;
    for (const SDL_Rect& box : groupBoxes_) {
      const SDL_Rect joined = Join(r, box);
      if (Meet(r, box) && Area(joined) > Area(r)) {
        r = joined;
        grew = true;
      }
    }
  }
  return r;
}

void SceneRenderer::Widen(std::vector<SDL_Rect>& areas) const {
  // A mask group composites its whole box over what is under it: that must be drawn anew, by
  // one area. Each box an area meets is drawn by an area of its own (or one holding it); the
  // areas keep what lies outside those boxes.
  std::vector<SDL_Rect> held;
  for (const SDL_Rect& box : groupBoxes_) {
    if (std::any_of(areas.begin(), areas.end(), [&](const SDL_Rect& a) { return Meet(a, box); })) held.push_back(Hold(box));
  }
  std::vector<SDL_Rect> pieces, left, next;
  for (const SDL_Rect& area : areas) {
    left.assign(1, area);
    for (const SDL_Rect& box : held) {
      next.clear();
      for (const SDL_Rect& q : left) Cut(q, box, next);
      left.swap(next);
    }
    pieces.insert(pieces.end(), left.begin(), left.end());
  }
  // Merged again where one costs less than two; one that then meets a box holds it.
  const AreaCost costs = Costs();
  const auto hold = [this](const SDL_Rect& r) { return Hold(r); };
  areas.clear();
  for (const SDL_Rect& box : held) AddArea(areas, box, costs, hold);
  for (const SDL_Rect& piece : pieces) AddArea(areas, piece, costs, hold);
  const SDL_Rect whole{0, 0, width_, height_};
  for (SDL_Rect& area : areas) SDL_IntersectRect(&area, &whole, &area);
}

void SceneRenderer::DrawAreas(Engine& engine, const std::vector<SDL_Rect>& areas) {
  // Drawn in parts, the frame looks as drawn whole: no stretched copy is cut by an area.
  painter_.StretchCutCopiesWhole(true);
  for (std::size_t k = 0; k < areas.size(); ++k) {
    const SDL_Rect& area = areas[k];
    if (area.w <= 0 || area.h <= 0) continue;
    clip_ = &area;
    later_.assign(areas.begin() + static_cast<std::ptrdiff_t>(k) + 1, areas.end());
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &area);
    DrawItems();
    focusRing_.Draw(engine, width_, height_);
  }
  clip_ = nullptr;
  later_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  painter_.StretchCutCopiesWhole(false);
}

void SceneRenderer::NoteFocusRing(Engine& engine) {
  const FocusNavigator* nav = engine.FindSystem<FocusNavigator>();
  const std::optional<Rect> focus = nav ? nav->focusRect() : std::nullopt;
  if (!focus) return;
  // The ring lies within a few tens of reference pixels around the focused button.
  constexpr float kRingReach = 40;
  const float lh = static_cast<float>(std::max(1, engine.config().screenHeight));
  const float k = pixelsPerRef_, sx = static_cast<float>(width_) / static_cast<float>(std::max(1, engine.config().screenWidth));
  const Rect box{focus->x * sx - kRingReach * k, (lh - focus->y - focus->height) * k - kRingReach * k,
                 focus->width * sx + 2 * kRingReach * k, focus->height * k + 2 * kRingReach * k};
  OpenNote();
  Mix(*focus);
  CloseNote(box);
}

void SceneRenderer::OpenNote() {
  if (nested_++ == 0) hash_ = kHashSeed;
}

void SceneRenderer::CloseNote(const Rect& bounds) {
  if (--nested_ > 0) return;
  Note n;
  n.hash = hash_;
  n.bounds = bounds;
  notes_.push_back(n);
}

template <class T>
void SceneRenderer::Mix(const T& value) {
  const auto* p = reinterpret_cast<const unsigned char*>(&value);
  for (std::size_t i = 0; i < sizeof value; ++i) {
    hash_ ^= p[i];
    hash_ *= kHashPrime;
  }
}

bool SceneRenderer::Visible(const Rect& b) const {
  if (b.x >= static_cast<float>(width_) || b.y >= static_cast<float>(height_) || b.x + b.width <= 0 || b.y + b.height <= 0) {
    return false;
  }
  if (!clip_) return true;
  const SDL_Rect& c = *clip_;
  return b.x < static_cast<float>(c.x + c.w) && b.y < static_cast<float>(c.y + c.h) && b.x + b.width > static_cast<float>(c.x) &&
         b.y + b.height > static_cast<float>(c.y);
}

void SceneRenderer::Quad(const TextureView& tex, const Affine2D& m, const Rect& local, const TexRegion& region, Color color) {
  if (color.a <= 0.0f) return;  // draws nothing
  const Rect bounds = QuadPainter::OutputBounds(m, local);
  if (!Visible(bounds)) return;
  if (!collecting_) {
    painter_.Quad(tex.inFrameFormat && !QuadPainter::PlainCopy(m, color) ? textures_.InTextureFormat(tex) : tex, m, local, region, color);
    return;
  }
  OpenNote();
  Mix(tex.texture);
  Mix(tex.serial);
  Mix(tex.width);
  Mix(tex.height);
  Mix(local);
  Mix(region);
  const uint64_t shape = hash_;
  Mix(m);
  Mix(color);
  CloseNote(bounds);
  if (nested_ == 0) {
    Note& n = notes_.back();
    n.stretched = painter_.software() && QuadPainter::ScaledCopy(tex, m, local, region);
    n.shape = shape;
    n.quad = true;
    n.m = m;
    n.local = local;
    n.color = color;
  }
}

void SceneRenderer::Fan(const TextureView& tex, const Affine2D& m, const Rect& local, const std::vector<Vector2>& points,
                        Color color) {
  if (color.a <= 0.0f) return;
  const Rect bounds = QuadPainter::OutputBounds(m, local);
  if (!Visible(bounds)) return;
  if (!collecting_) {
    painter_.Fan(textures_.InTextureFormat(tex), m, local, points, color);
    return;
  }
  OpenNote();
  Mix(tex.texture);
  Mix(tex.serial);
  Mix(m);
  Mix(local);
  Mix(color);
  for (const Vector2& p : points) Mix(p);
  CloseNote(bounds);
}

void SceneRenderer::DrawItems() {
  const auto& items = list_.items();
  std::size_t order = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    switch (item.kind) {
      case DrawItem::Kind::Sprite: {
        order_ = order++;
        const SpriteRenderer& sr = *item.sprite;
        if (sr.maskInteraction == SpriteMaskInteraction::None) {
          DrawSprite(sr, false);
          break;
        }
        // Neighbours in drawing order clipped by the same masks the same way draw as one group.
        const std::vector<int> masks = MasksFor(sr);
        std::vector<const SpriteRenderer*> group{&sr};
        while (i + 1 < items.size() && items[i + 1].kind == DrawItem::Kind::Sprite &&
               items[i + 1].sprite->maskInteraction == sr.maskInteraction && MasksFor(*items[i + 1].sprite) == masks) {
          group.push_back(items[++i].sprite);
        }
        if (!finding_) DrawMaskGroup(group, masks, sr.maskInteraction == SpriteMaskInteraction::VisibleInsideMask);
        break;
      }
      case DrawItem::Kind::Particles:
        order_ = order++;
        if (!finding_) DrawParticles(*item.particles);
        break;
      case DrawItem::Kind::Canvas: DrawCanvas(list_.canvases()[static_cast<std::size_t>(item.canvas)], order); break;
    }
  }
}

void SceneRenderer::NoteCandidate(const Sprite& sprite, const Drawn& drawn, const Affine2D& m, const Rect& local,
                                  const TexRegion& region, Color color) {
  Cover c;
  // Whether its picture will be made at the size drawn (it is placed on whole pixels then).
  const bool fitted = !sprite.data()->texture && textures_.SizeFor(sprite.data()->name, drawn.x, drawn.y, drawn.width, drawn.height).width > 0;
  if (!QuadPainter::OpaqueCopyArea(m, local, region, color, painter_.software(), fitted, c.pixels)) return;
  // Small ones rarely hide anything whole: not worth a look at their pictures.
  long area = 0;
  for (const SDL_Rect& r : c.pixels) area += Area(r);
  if (area * 16 < static_cast<long>(width_) * height_) return;
  c.order = order_;
  c.sprite = &sprite;
  c.drawn = drawn;
  c.m = m;
  c.local = local;
  c.region = region;
  c.color = color;
  c.fitted = fitted;
  candidates_.push_back(std::move(c));
}

void SceneRenderer::FindCovers() {
  candidates_.clear();
  covers_.clear();
  hiddenBelow_ = 0;
  if (!hideCovered_) return;
  finding_ = true;
  DrawItems();
  finding_ = false;
  const std::vector<SDL_Rect> whole{{0, 0, width_, height_}};
  // From the top down: the first cover of the whole frame hides everything under it.
  for (auto it = candidates_.rbegin(); it != candidates_.rend() && it->order > 0; ++it) {
    const bool hidden = std::any_of(covers_.begin(), covers_.end(), [&](const Cover& above) {
      return std::all_of(it->pixels.begin(), it->pixels.end(), [&](const SDL_Rect& r) { return Within(r, above.pixels); });
    });
    if (hidden) continue;  // it hides nothing the one above does not
    // A cover of the whole frame has its picture made now if need be, to know it is opaque; a
    // smaller one counts once its picture is there (it is made with the frame's others).
    const bool full = Within(whole.front(), it->pixels);
    textures_.DeferMisses(!full);
    const auto drawn = [](const Cover& c) {
      return TextureCache::SpriteDrawn{c.sprite, c.drawn.x, c.drawn.y, c.drawn.width, c.drawn.height};
    };
    TextureView tex;
    if (full) {
      // The big pictures drawn below it, hidden by it whole if it is opaque, as it is made to be.
      std::vector<TextureCache::SpriteDrawn> under;
      for (auto below = std::next(it); below != candidates_.rend(); ++below) under.push_back(drawn(*below));
      tex = textures_.ForCover(drawn(*it), under);
    } else {
      tex = textures_.ForSprite(*it->sprite, it->drawn.x, it->drawn.y, it->drawn.width, it->drawn.height);
    }
    textures_.DeferMisses(false);
    if (!tex.opaque) continue;
    if (tex.fitted != it->fitted &&
        !QuadPainter::OpaqueCopyArea(it->m, it->local, it->region, it->color, painter_.software(), tex.fitted, it->pixels)) {
      continue;
    }
    covers_.push_back(std::move(*it));
    if (full) {
      hiddenBelow_ = covers_.back().order;
      // What lies under it shows no more: its pictures are not kept beside new ones.
      textures_.DropUnaskedBeforeMaking();
      break;
    }
  }
  candidates_.clear();
}

bool SceneRenderer::Covered(const Rect& bounds) {
  if (finding_) return false;
  bool hidden = order_ < hiddenBelow_;
  if (!hidden && !covers_.empty()) {
    SDL_Rect r = Clip(Grow(ToPixels(bounds, width_, height_), kBleed), {0, 0, width_, height_});
    if (clip_) r = Clip(r, *clip_);
    if (r.w <= 0 || r.h <= 0) return false;
    hidden = std::any_of(covers_.begin(), covers_.end(), [&](const Cover& c) { return c.order > order_ && Within(r, c.pixels); });
  }
  if (hidden && !collecting_) ++stats_.covered;
  return hidden;
}

void SceneRenderer::DrawSprite(const SpriteRenderer& sr, bool silhouette) {
  if (!sr.sprite || sr.color.a <= 0) return;  // a clear sprite draws nothing: its picture is not made
  const Vector2 size = sr.drawnSize();
  Affine2D m = worldToOutput_ * sr.transform().localToWorld();
  if (sr.flipX || sr.flipY) m = m * Affine2D{sr.flipX ? -1.0f : 1.0f, 0, 0, sr.flipY ? -1.0f : 1.0f, 0, 0};
  TexRegion region;
  if (sr.drawMode == SpriteDrawMode::Tiled) {
    const Vector2 tile = sr.sprite.size();
    if (tile.x > 0 && tile.y > 0) region = {0, size.x / tile.x, 0, size.y / tile.y};
  }
  const Rect local = PivotRect(sr.sprite, size);
  const Rect bounds = QuadPainter::OutputBounds(m, local);
  if (!Visible(bounds)) return;  // off the frame: its picture is not made
  const Drawn drawn = Drawing(sr.sprite, rasterScale_, m, local, region, rasterScale_ / pixelsPerRef_);
  const Color c = silhouette ? Color{0, 0, 0, sr.color.a} : sr.color;
  if (finding_) {
    NoteCandidate(sr.sprite, drawn, m, local, Offset(region, sr.material.mainTextureOffset()), c);
    return;
  }
  if (Covered(bounds)) return;  // under a cover: its picture is not made
  const TextureView tex = textures_.ForSprite(sr.sprite, drawn.x, drawn.y, drawn.width, drawn.height);
  if (!tex) return;
  ++stats_.sprites;
  region = Offset(region, sr.material.mainTextureOffset());
  Quad(tex, m, local, region, c);
}

Rect SceneRenderer::SpriteBounds(const SpriteRenderer& sr) const {
  const Affine2D m = worldToOutput_ * sr.transform().localToWorld();
  return QuadPainter::OutputBounds(m, PivotRect(sr.sprite, sr.drawnSize()));
}

std::vector<int> SceneRenderer::MasksFor(const SpriteRenderer& sr) const {
  const SortKey key{SortingLayers::IndexOf(sr.sortingLayerName), sr.sortingOrder};
  std::vector<int> out;
  const auto& masks = list_.masks();
  for (std::size_t i = 0; i < masks.size(); ++i) {
    if (masks[i].Covers(key)) out.push_back(static_cast<int>(i));
  }
  return out;
}

void SceneRenderer::DrawMasks(const std::vector<int>& masks, bool inverted) {
  for (int index : masks) {
    const SpriteMask& mask = *list_.masks()[static_cast<std::size_t>(index)].mask;
    const Affine2D m = worldToOutput_ * mask.transform().localToWorld();
    const Rect local = PivotRect(mask.sprite, mask.sprite.size());
    const TextureView tex = textures_.MaskForSprite(mask.sprite, mask.alphaCutoff, Detail(mask.sprite, rasterScale_, m, local, {}));
    if (!tex) continue;
    Quad(tex, m, local, {}, inverted ? Color::black() : Color::white());
  }
}

void SceneRenderer::DrawMaskGroup(const std::vector<const SpriteRenderer*>& group, const std::vector<int>& masks,
                                  bool inside) {
  stats_.maskedSprites += static_cast<int>(group.size());
  if (masks.empty()) {
    if (!inside) {  // nothing hides them
      for (const SpriteRenderer* sr : group) DrawSprite(*sr, false);
    }
    return;
  }
  const Rect frame{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  Rect content;
  for (const SpriteRenderer* sr : group) content = Union(content, SpriteBounds(*sr));
  Rect box = Intersect(content, frame);
  if (inside) {
    Rect cover;
    for (int index : masks) {
      const SpriteMask& mask = *list_.masks()[static_cast<std::size_t>(index)].mask;
      if (!mask.sprite) continue;
      const Affine2D m = worldToOutput_ * mask.transform().localToWorld();
      cover = Union(cover, QuadPainter::OutputBounds(m, PivotRect(mask.sprite, mask.sprite.size())));
    }
    box = Intersect(box, cover);
  }
  const SDL_Rect pixels = ToPixels(box, width_, height_);
  if (pixels.w <= 0 || pixels.h <= 0) return;
  if (Covered(box)) return;
  ++stats_.maskGroups;
  const Rect boxRect{static_cast<float>(pixels.x), static_cast<float>(pixels.y), static_cast<float>(pixels.w),
                     static_cast<float>(pixels.h)};
  if (collecting_) {
    groupBoxes_.push_back(Grow(pixels, kBleed));
    OpenNote();
    Mix(pixels);
    Mix(inside);
    DrawMasks(masks, false);
    for (const SpriteRenderer* sr : group) DrawSprite(*sr, false);
    CloseNote(boxRect);
    return;
  }
  if (!Visible(boxRect)) return;
  // The group writes the frame only inside its box: a later area holding all of it is filled
  // and drawn again, this group with it, over whatever this one leaves there.
  if (leaveToLater_ && !later_.empty() && Within(pixels, later_)) {
    ++stats_.maskGroupsLater;
    return;
  }
  // The masks and the group draw into the compositor's own buffers, unclipped by the area.
  const SDL_Rect* area = clip_;
  clip_ = nullptr;
  painter_.StretchCutCopiesWhole(false);  // its buffers are cut by its box alike in every area
  const bool clipped = masks_.Composite(
      frame_, textures_.frameFormat(), width_, height_, pixels, inside, [&](bool inverted) { DrawMasks(masks, inverted); },
      [&](bool silhouette) {
        for (const SpriteRenderer* sr : group) DrawSprite(*sr, silhouette);
      });
  clip_ = area;
  painter_.StretchCutCopiesWhole(clip_ != nullptr);
  if (clip_) SDL_RenderSetClipRect(renderer_, clip_);  // a new target dropped the clip
  if (!clipped) {
    for (const SpriteRenderer* sr : group) DrawSprite(*sr, false);
  }
}

void SceneRenderer::DrawParticles(const ParticleSystem& ps) {
  const auto& particles = ps.particles();
  if (particles.empty()) return;
  if (Covered({0, 0, static_cast<float>(width_), static_cast<float>(height_)})) return;
  Vector2 aspect{1, 1};
  float detail = 1;
  if (ps.sprite) {
    const Vector2 s = ps.sprite.size();
    const float longest = std::max(s.x, s.y);
    if (longest > 0) aspect = s / longest;
    float biggest = 0;
    for (const Particle& p : particles) biggest = std::max(biggest, p.size);
    const Vector2 px = ps.sprite.data()->sizePixels;
    const float longestPx = std::max(px.x, px.y) * rasterScale_;
    if (longestPx > 0) detail = biggest * std::max(1.0f, ps.sizeOverLifetimeEnd) * pixelsPerUnit_ / longestPx;
  }
  const TextureView tex = ps.sprite ? textures_.ForSprite(ps.sprite, detail) : textures_.SoftDot();
  if (!tex) return;
  if (!collecting_) painter_.BeginBatch(tex);
  // Each particle is a note of its own: where particles move, only their own places change.
  for (const Particle& p : particles) {
    const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    const float size = p.size * (1.0f + (ps.sizeOverLifetimeEnd - 1.0f) * life) * pixelsPerUnit_;
    Color c = p.color;
    if (ps.fadeOut) c.a *= 1.0f - life;
    // Output y points down, so a counter-clockwise world turn is clockwise on screen.
    const Vector2 at = worldToOutput_.Apply(p.position);
    const float radians = -p.rotation * kDeg2Rad;
    if (c.a <= 0.0f || size <= 0.0f) continue;  // draws nothing
    const float reach = std::hypot(aspect.x, aspect.y) * size / 2;  // any turn stays within it
    const Rect bounds{at.x - reach, at.y - reach, 2 * reach, 2 * reach};
    if (!Visible(bounds)) continue;  // off the frame, or the area being drawn
    if (!collecting_) {
      painter_.BatchQuad(at, aspect * size, radians, c);
      continue;
    }
    OpenNote();
    Mix(tex.texture);
    Mix(tex.serial);
    Mix(at);
    Mix(aspect * size);
    Mix(radians);
    Mix(c);
    CloseNote(bounds);
  }
  if (!collecting_) painter_.EndBatch();
  stats_.particles += static_cast<int>(particles.size());
}

void SceneRenderer::DrawCanvas(const CanvasDraw& canvas, std::size_t& order) {
  for (const Graphic* g : canvas.elements) {
    order_ = order++;
    const bool dim = list_.Dimmed(*g);
    if (const auto* image = dynamic_cast<const Image*>(g)) {
      DrawImage(*image, dim);
    } else if (const auto* text = dynamic_cast<const Text*>(g); text && !finding_) {
      DrawText(*text, dim);
    }
  }
}

namespace {

// The rect an image's picture fills: its own, or the part of it that keeps the picture's shape.
Rect ImageRect(const Image& image) {
  Rect r = image.rectTransform().rect();
  if (image.preserveAspect && image.sprite) {
    const Vector2 px = image.sprite.data()->sizePixels;
    if (px.x > 0 && px.y > 0) {
      const float want = px.x / px.y;
      if (r.width / r.height > want) {
        const float w = r.height * want;
        r = {r.x + (r.width - w) / 2, r.y, w, r.height};
      } else {
        const float h = r.width / want;
        r = {r.x, r.y + (r.height - h) / 2, r.width, h};
      }
    }
  }
  return r;
}

void CollectPictures(const Transform& t, const Affine2D& worldToOutput, float rasterScale, float held,
                     const TextureCache& textures, std::vector<SceneRenderer::Picture>& out) {
  const auto picture = [&](const Sprite& sprite, const Drawn& d) {
    const TextureCache::ArtSize size = textures.SizeFor(sprite.data()->name, d.x, d.y, d.width, d.height);
    out.push_back({sprite.data()->name, size.level, size.width, size.height});
  };
  for (const Image* image : t.gameObject().GetComponents<Image>()) {
    if (!image->sprite || image->sprite.data()->texture || image->color.a <= 0) continue;
    const Rect r = ImageRect(*image);
    if (r.width == 0 || r.height == 0) continue;
    const Affine2D m = worldToOutput * image->rectTransform().localToWorld();
    picture(image->sprite, Drawing(image->sprite, rasterScale, m, r, {}, held));
  }
  for (const SpriteRenderer* sr : t.gameObject().GetComponents<SpriteRenderer>()) {
    if (!sr->sprite || sr->sprite.data()->texture || sr->color.a <= 0) continue;
    const Vector2 size = sr->drawnSize();
    TexRegion region;
    if (sr->drawMode == SpriteDrawMode::Tiled) {
      const Vector2 tile = sr->sprite.size();
      if (tile.x > 0 && tile.y > 0) region = {0, size.x / tile.x, 0, size.y / tile.y};
    }
    const Affine2D m = worldToOutput * sr->transform().localToWorld();  // a flip leaves the detail as it is
    picture(sr->sprite, Drawing(sr->sprite, rasterScale, m, PivotRect(sr->sprite, size), region, held));
  }
  for (int i = 0; i < t.childCount(); ++i) {
    // One switched off below the root stays off when the root is switched on: not drawn then.
    const Transform& child = *t.GetChild(i);
    if (child.gameObject().activeSelf()) CollectPictures(child, worldToOutput, rasterScale, held, textures, out);
  }
}

}  // namespace

std::vector<SceneRenderer::Picture> SceneRenderer::PicturesUnder(const GameObject& root) const {
  std::vector<Picture> out;
  CollectPictures(root.transform(), worldToOutput_, rasterScale_, rasterScale_ / pixelsPerRef_, textures_, out);
  return out;
}

void SceneRenderer::DrawImage(const Image& image, bool dim) {
  const RectTransform& rt = image.rectTransform();
  if (rt.rect().width == 0 || rt.rect().height == 0) return;
  const Affine2D m = worldToOutput_ * rt.localToWorld();
  const Color c = dim ? Dim(image.color) : image.color;
  if (c.a <= 0) return;  // a clear image draws nothing: its picture is not made
  const Rect r = ImageRect(image);
  const Rect bounds = QuadPainter::OutputBounds(m, r);
  if (!Visible(bounds)) return;  // off the frame: its picture is not made
  if (finding_) {
    if (image.sprite && image.type != Image::Type::Filled) {
      NoteCandidate(image.sprite, Drawing(image.sprite, rasterScale_, m, r, {}, rasterScale_ / pixelsPerRef_), m, r,
                    Offset({}, image.material.mainTextureOffset()), c);
    }
    return;
  }
  if (Covered(bounds)) return;  // under a cover: its picture is not made
  TextureView tex;
  if (image.sprite) {
    // UI local units are reference pixels, so the art's own size is the rect it was made for.
    const Drawn drawn = Drawing(image.sprite, rasterScale_, m, r, {}, rasterScale_ / pixelsPerRef_);
    tex = textures_.ForSprite(image.sprite, drawn.x, drawn.y, drawn.width, drawn.height);
    if (!tex) return;  // a picture that does not exist draws nothing
  }
  ++stats_.images;
  const TexRegion region = Offset({}, image.material.mainTextureOffset());
  if (image.type != Image::Type::Filled) {
    Quad(tex, m, r, region, c);
    return;
  }
  const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (f <= 0) return;
  const bool fromFar = image.fillOrigin == 1;  // right (horizontal) or top (vertical)
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: {
      const float w = r.width * f, du = (region.u1 - region.u0) * f;
      const Rect part{fromFar ? r.x + r.width - w : r.x, r.y, w, r.height};
      const TexRegion pr{fromFar ? region.u1 - du : region.u0, fromFar ? region.u1 : region.u0 + du, region.t0, region.t1};
      Quad(tex, m, part, pr, c);
      break;
    }
    case Image::FillMethod::Vertical: {
      const float h = r.height * f, dt = (region.t1 - region.t0) * f;
      const Rect part{r.x, fromFar ? r.y + r.height - h : r.y, r.width, h};
      const TexRegion pr{region.u0, region.u1, fromFar ? region.t1 - dt : region.t0, fromFar ? region.t1 : region.t0 + dt};
      Quad(tex, m, part, pr, c);
      break;
    }
    default:
      if (f >= 1) {
        Quad(tex, m, r, {}, c);
      } else {
        Fan(tex, m, r, RadialFill(image.fillMethod, image.fillOrigin, image.fillClockwise, f), c);
      }
      break;
  }
}

void SceneRenderer::DrawText(const Text& text, bool dim) {
  if (text.text.empty()) return;
  // Where it lands is known once it is laid out: under a cover of all there is to draw, it is not.
  if (Covered({0, 0, static_cast<float>(width_), static_cast<float>(height_)})) return;
  const RectTransform& rt = text.rectTransform();
  const Rect r = rt.rect();
  const float k = pixelsPerRef_;  // text is laid out in reference pixels (the canvas's units)
  TextAlign align = TextAlign::Center;
  float vertical = 0.5f;  // 0 bottom, 1 top
  switch (text.alignment) {
    case TextAnchor::UpperLeft: align = TextAlign::Left; vertical = 1; break;
    case TextAnchor::UpperCenter: vertical = 1; break;
    case TextAnchor::UpperRight: align = TextAlign::Right; vertical = 1; break;
    case TextAnchor::MiddleLeft: align = TextAlign::Left; break;
    case TextAnchor::MiddleCenter: break;
    case TextAnchor::MiddleRight: align = TextAlign::Right; break;
    case TextAnchor::LowerLeft: align = TextAlign::Left; vertical = 0; break;
    case TextAnchor::LowerCenter: vertical = 0; break;
    case TextAnchor::LowerRight: align = TextAlign::Right; vertical = 0; break;
  }
  const int px = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * k));
  const int wrap = std::max(1, static_cast<int>(std::floor(r.width * k)));
  // While pictures wait to be made, a new text waits for them (the frame is looked over again
  // once they are made): their scratch and its own are then not held at the same time. Once
  // they are made it waits for the draw (see DrawChanges).
  texts_.DeferMisses(collecting_ && (textures_.HasDeferred() || textsWhenDrawn_));
  const TextLayout* layout = texts_.Get(text.text, px, text.bold, text.outline, wrap, align);
  texts_.DeferMisses(false);
  if (!layout) return;
  const float bw = static_cast<float>(layout->fill.width) / k, bh = static_cast<float>(layout->fill.height) / k;
  float x = r.x + (r.width - bw) / 2;
  if (align == TextAlign::Left) x = r.x;
  if (align == TextAlign::Right) x = r.x + r.width - bw;
  const float y = r.y + (r.height - bh) * vertical;
  const Affine2D m = worldToOutput_ * rt.localToWorld();
  const Color c = dim ? Dim(text.color) : text.color;
  Rect bounds = QuadPainter::OutputBounds(m, {x, y, bw, bh});
  if (layout->outline) {
    const float o = static_cast<float>(layout->outlinePixels) / k;
    bounds = Union(bounds, QuadPainter::OutputBounds(m, {x - o, y + bh + o - static_cast<float>(layout->outline.height) / k,
                                                         static_cast<float>(layout->outline.width) / k,
                                                         static_cast<float>(layout->outline.height) / k}));
  }
  if (Covered(bounds)) return;
  ++stats_.texts;
  if (layout->outline) {
    const float o = static_cast<float>(layout->outlinePixels) / k;
    Color oc = dim ? Dim(text.outlineColor) : text.outlineColor;
    oc.a *= c.a;
    const float ow = static_cast<float>(layout->outline.width) / k, oh = static_cast<float>(layout->outline.height) / k;
    // The outline reaches `o` beyond the text's top-left corner; its own height decides the rest.
    Quad(layout->outline, m, {x - o, y + bh + o - oh, ow, oh}, {}, oc);
  }
  Quad(layout->fill, m, {x, y, bw, bh}, {}, c);
}

}  // namespace fp::sdl
