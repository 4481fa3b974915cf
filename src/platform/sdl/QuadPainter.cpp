#include "platform/sdl/QuadPainter.h"

#include "platform/sdl/BlendFill.h"
#include "platform/sdl/TurnedCopy.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace fp::sdl {
namespace {

constexpr float kAxisEpsilon = 1e-4f;

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

SDL_Vertex Vert(Vector2 p, SDL_Color c, float u, float v) { return {{p.x, p.y}, c, {u, v}}; }

// Colour channel times tint channel, as the software renderer modulates a picture.
Uint8 Modulate(Uint8 picture, Uint8 tint) { return static_cast<Uint8>(unsigned{picture} * tint / 255); }

}  // namespace

QuadPainter::QuadPainter(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string_view(info.name) == "software";
}

QuadPainter::~QuadPainter() {
  for (Turned& t : turned_) Drop(t);
}

void QuadPainter::KeepRotatedCopies(bool keep) {
  keep_ = keep;
  if (keep) return;
  for (Turned& t : turned_) Drop(t);
  turned_.clear();
}

void QuadPainter::BeginFrame(double now) {
  now_ = now;
  ++frame_;
  std::erase_if(turned_, [&](Turned& t) {
    // A copy noted and not drawn again soon moves or went away.
    const bool gone = now - t.drawnAt > (t.texture || t.failed ? kKeptSeconds : kNotedSeconds);
    if (gone) Drop(t);
    return gone;
  });
  // Catching a copy costs about two plain ones: one a frame, never on the first frame that
  // drew it (a panel's first frame draws much else), the one drawn most often a frame first.
  // A copy drawn once on one frame may move on the next: it waits until drawn again.
  Turned* next = nullptr;
  for (Turned& t : turned_) {
    t.next = false;
    if (t.texture || t.failed || (t.frames < 2 && t.draws < 2)) continue;
    if (!next || t.draws > next->draws) next = &t;
  }
  if (next) next->next = true;
}

std::size_t QuadPainter::keptCount() const {
  return static_cast<std::size_t>(std::count_if(turned_.begin(), turned_.end(), [](const Turned& t) { return t.texture; }));
}

void QuadPainter::Drop(Turned& t) {
  if (!t.texture) return;
  SDL_DestroyTexture(t.texture);
  t.texture = nullptr;
  keptBytes_ -= static_cast<std::size_t>(t.at.w) * static_cast<std::size_t>(t.at.h) * 4;
}

bool QuadPainter::KeptCopy(const TextureView& tex, const SDL_Rect& src, const SDL_FRect& dst, double degrees, int flip,
                           SDL_Color color) {
  if (!keep_ || !software_ || tex.serial == 0) return false;
  // Other blend modes make the renderer turn and place the copy in other ways.
  SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
  if (SDL_GetTextureBlendMode(tex.texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
  SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(tex.texture, &scaleMode) != 0) return false;
  const TurnKey key{tex.serial, src, dst, degrees, flip, static_cast<int>(scaleMode)};
  auto it = std::find_if(turned_.begin(), turned_.end(), [&](const Turned& t) { return t.key == key; });
  if (it == turned_.end()) it = turned_.insert(turned_.end(), Turned{key});
  Turned& t = *it;
  t.drawnAt = now_;
  if (t.frame != frame_ || t.frames == 0) {
    t.frame = frame_;
    t.draws = 0;
    ++t.frames;
  }
  ++t.draws;
  if (t.failed) return false;
  if (!t.texture) {
    if (!t.next) return false;
    t.next = false;
    if (!Catch(tex, t)) {
      t.failed = true;
      return false;
    }
  }
  // The renderer's last step: the turned surface blended 1:1 at its place, tinted.
  SDL_SetTextureColorMod(t.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(t.texture, color.a);
  const SDL_Rect area{0, 0, t.at.w, t.at.h};
  SDL_RenderCopy(renderer_, t.texture, &area, &t.at);
  ++keptDraws_;
  return true;
}

bool QuadPainter::Catch(const TextureView& tex, Turned& t) {
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  if (scaleX != 1.0f || scaleY != 1.0f) return false;
  const SDL_FRect& d = t.key.dst;
  constexpr float kFar = 1 << 20;
  if (!(std::fabs(d.x) < kFar && std::fabs(d.y) < kFar && d.w < kFar && d.h < kFar)) return false;
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer_, &view);
  // The renderer places the copy from its rect cut down to whole pixels, turned about its
  // centre: the turned surface lies within these bounds, a few pixels to spare.
  constexpr double kSpare = 3;
  const double radians = t.key.degrees * static_cast<double>(kDeg2Rad);
  const double cs = std::fabs(std::cos(radians)), sn = std::fabs(std::sin(radians));
  const int x = static_cast<int>(d.x), y = static_cast<int>(d.y);
  const double w = static_cast<int>(d.w), h = static_cast<int>(d.h);
  const double cx = x + static_cast<double>(d.w) / 2, cy = y + static_cast<double>(d.h) / 2;
  const double hx = (w * cs + h * sn) / 2 + kSpare, hy = (w * sn + h * cs) / 2 + kSpare;
  // It is caught shifted by whole pixels, never past the left or top edge, where the renderer
  // would round the rect's corner the other way; the part left of or above the view is not
  // drawn anyway, nor that right of or below it.
  const int x0 = d.x < 0 ? 0 : std::clamp(static_cast<int>(std::floor(cx - hx)), 0, x);
  const int y0 = d.y < 0 ? 0 : std::clamp(static_cast<int>(std::floor(cy - hy)), 0, y);
  const int x1 = std::min(view.w, static_cast<int>(std::ceil(cx + hx))), y1 = std::min(view.h, static_cast<int>(std::ceil(cy + hy)));
  if (x1 <= x0 || y1 <= y0) return false;
  const int width = x1 - x0, height = y1 - y0;
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (keptBytes_ + bytes > kKeptBytes) return false;
  SDL_Texture* caught = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!caught) return false;

  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_RenderGetClipRect(renderer_, &clip);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
  SDL_BlendMode drawMode = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer_, &drawMode);
  bool whole = SDL_SetRenderTarget(renderer_, caught) == 0;
  if (whole) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Turned without blending or tint onto clear pixels, the copy leaves the turned surface.
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
    const SDL_FRect shifted{d.x - static_cast<float>(x0), d.y - static_cast<float>(y0), d.w, d.h};
    whole = SDL_RenderCopyExF(renderer_, tex.texture, &t.key.src, &shifted, t.key.degrees, nullptr,
                              static_cast<SDL_RendererFlip>(t.key.flip)) == 0;
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
    // Nothing reaches an edge the view does not cut: the surface was caught whole.
    std::vector<Uint32> edge(static_cast<std::size_t>(std::max(width, height)));
    const auto clear = [&](const SDL_Rect& line) {
      if (SDL_RenderReadPixels(renderer_, &line, SDL_PIXELFORMAT_ARGB8888, edge.data(), line.w * 4) != 0) return false;
      return std::all_of(edge.begin(), edge.begin() + line.w * line.h, [](Uint32 p) { return p == 0; });
    };
    if (whole && x0 > 0) whole = clear({0, 0, 1, height});
    if (whole && y0 > 0) whole = clear({0, 0, width, 1});
    if (whole && x1 < view.w) whole = clear({width - 1, 0, 1, height});
    if (whole && y1 < view.h) whole = clear({0, height - 1, width, 1});
  }
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetViewport(renderer_, &view);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  SDL_SetRenderDrawBlendMode(renderer_, drawMode);
  if (!whole) {
    SDL_DestroyTexture(caught);
    return false;
  }
  SDL_SetTextureBlendMode(caught, SDL_BLENDMODE_BLEND);
  t.texture = caught;
  t.at = {x0, y0, width, height};
  keptBytes_ += bytes;
  return true;
}

Rect QuadPainter::OutputBounds(const Affine2D& m, const Rect& r) {
  const Vector2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x + r.width, r.y + r.height}),
                        m.Apply({r.x, r.y + r.height})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vector2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// Calls `cell(x0, y0, x1, y1, su0, su1, st0, st1)` for each piece of a (possibly repeating)
// quad: repeating regions are cut at every whole texture so each piece samples inside 0..1.
template <class F>
void ForEachCell(const Rect& local, const TexRegion& region, F&& cell) {
  const float du = region.u1 - region.u0, dt = region.t1 - region.t0;
  const float ku0 = std::floor(region.u0), kt0 = std::floor(region.t0);
  for (float ku = ku0; ku < region.u1; ku += 1.0f) {
    const float a0 = std::max(region.u0, ku), a1 = std::min(region.u1, ku + 1.0f);
    if (a1 - a0 <= 1e-6f) continue;
    const float x0 = local.x + (a0 - region.u0) / du * local.width;
    const float x1 = local.x + (a1 - region.u0) / du * local.width;
    for (float kt = kt0; kt < region.t1; kt += 1.0f) {
      const float b0 = std::max(region.t0, kt), b1 = std::min(region.t1, kt + 1.0f);
      if (b1 - b0 <= 1e-6f) continue;
      const float y0 = local.y + (b0 - region.t0) / dt * local.height;
      const float y1 = local.y + (b1 - region.t0) / dt * local.height;
      cell(x0, y0, x1, y1, a0 - ku, a1 - ku, b0 - kt, b1 - kt);
    }
  }
}

// Where an axis-aligned piece lands, in output pixels, as Cell places it. A picture made at
// the size it is drawn goes onto whole pixels: neighbouring pieces cut their shared edge down
// alike, so they meet without a seam (each piece starts where the renderer's own truncation
// would start it).
SDL_FRect CellRect(const Affine2D& m, float x0, float y0, float x1, float y1, bool fitted = false) {
  const Vector2 p0 = m.Apply({x0, y0}), p1 = m.Apply({x1, y1});
  if (fitted) {
    const float xa = std::floor(std::min(p0.x, p1.x)), xb = std::floor(std::max(p0.x, p1.x));
    const float ya = std::floor(std::min(p0.y, p1.y)), yb = std::floor(std::max(p0.y, p1.y));
    return {xa, ya, xb - xa, yb - ya};
  }
  return {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
}

}  // namespace

void QuadPainter::Quad(const TextureView& tex, const Affine2D& m, const Rect& local, const TexRegion& region, Color color) {
  if (color.a <= 0.0f || local.width == 0.0f || local.height == 0.0f) return;
  if (region.u1 <= region.u0 || region.t1 <= region.t0) return;
  ForEachCell(local, region, [&](float x0, float y0, float x1, float y1, float su0, float su1, float st0, float st1) {
    Cell(tex, m, x0, y0, x1, y1, su0, su1, st0, st1, color);
  });
}

bool QuadPainter::ScaledCopy(const TextureView& tex, const Affine2D& m, const Rect& local, const TexRegion& region) {
  if (!tex || tex.solid || local.width == 0.0f || local.height == 0.0f) return false;
  if (region.u1 <= region.u0 || region.t1 <= region.t0) return false;
  if (std::fabs(m.b) >= kAxisEpsilon || std::fabs(m.c) >= kAxisEpsilon || m.a < 0 || m.d > 0) return false;
  bool scaled = false;
  ForEachCell(local, region, [&](float x0, float y0, float x1, float y1, float su0, float su1, float st0, float st1) {
    // As Cell cuts the piece from its picture and the renderer places it: (int) w, h.
    const SDL_FRect dst = CellRect(m, x0, y0, x1, y1, tex.fitted);
    if (dst.w <= 0 || dst.h <= 0) return;
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    const float v0 = 1.0f - st1, v1 = 1.0f - st0;
    const int sx = static_cast<int>(std::lround(su0 * tw)), sy = static_cast<int>(std::lround(v0 * th));
    const int sw = std::max(1, static_cast<int>(std::lround(su1 * tw)) - sx);
    const int sh = std::max(1, static_cast<int>(std::lround(v1 * th)) - sy);
    if (static_cast<int>(dst.w) != sw || static_cast<int>(dst.h) != sh) scaled = true;
  });
  return scaled;
}

bool QuadPainter::PlainCopy(const Affine2D& m, Color color) {
  return ToSdl(color).a == 255 && std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon && m.a >= 0 && m.d <= 0;
}

bool QuadPainter::OpaqueCopyArea(const Affine2D& m, const Rect& local, const TexRegion& region, Color color, bool software,
                                 bool fitted, std::vector<SDL_Rect>& out) {
  out.clear();
  if (ToSdl(color).a != 255 || local.width == 0.0f || local.height == 0.0f) return false;
  if (region.u1 <= region.u0 || region.t1 <= region.t0) return false;
  // A copy, not a turned or mirrored one (those take another path through the renderer).
  if (std::fabs(m.b) >= kAxisEpsilon || std::fabs(m.c) >= kAxisEpsilon || m.a < 0 || m.d > 0) return false;
  constexpr std::size_t kMostPieces = 16;
  bool ok = true;
  Rect whole{};
  bool first = true;
  ForEachCell(local, region, [&](float x0, float y0, float x1, float y1, float, float, float, float) {
    const SDL_FRect dst = CellRect(m, x0, y0, x1, y1, fitted);
    if (dst.w <= 0 || dst.h <= 0) return;
    if (software || fitted) {
      // The software renderer copies onto whole pixels from (int) x, y, w, h (a fitted
      // picture's pieces are on whole pixels already, for any renderer).
      const SDL_Rect px{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
      if (px.w > 0 && px.h > 0) out.push_back(px);
      if (out.size() > kMostPieces) ok = false;
      return;
    }
    // A GPU fills the pixels whose centres the pieces cover, and pieces meet without gaps.
    const float xa = first ? dst.x : std::min(whole.x, dst.x), ya = first ? dst.y : std::min(whole.y, dst.y);
    const float xb = first ? dst.x + dst.w : std::max(whole.x + whole.width, dst.x + dst.w);
    const float yb = first ? dst.y + dst.h : std::max(whole.y + whole.height, dst.y + dst.h);
    whole = {xa, ya, xb - xa, yb - ya};
    first = false;
  });
  if (!software && !first) {
    const int x0 = static_cast<int>(std::ceil(whole.x)), y0 = static_cast<int>(std::ceil(whole.y));
    const int x1 = static_cast<int>(std::floor(whole.x + whole.width)), y1 = static_cast<int>(std::floor(whole.y + whole.height));
    if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  if (!ok) out.clear();
  return !out.empty();
}

bool QuadPainter::StretchWhole(const TextureView& tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c, bool copy) {
  if (!SDL_RenderIsClipEnabled(renderer_)) return false;
  // The renderer places a copy on the whole pixels of its truncated rect.
  const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  if (at.w <= 0 || at.h <= 0 || (src.w == at.w && src.h == at.h)) return false;  // a 1:1 copy is cut alike
  SDL_Rect clip{}, view{};
  SDL_RenderGetClipRect(renderer_, &clip);
  SDL_RenderGetViewport(renderer_, &view);
  SDL_Rect shown{};
  if (!SDL_IntersectRect(&at, &clip, &shown)) return false;  // nothing of it is drawn
  if (shown.w == at.w && shown.h == at.h) return false;       // not cut
  // One reaching past the target's edge the renderer stretches whole already.
  if (view.x != 0 || view.y != 0 || at.x < 0 || at.y < 0 || at.x + at.w > view.w || at.y + at.h > view.h) return false;
  Uint32 format = 0;
  if (SDL_QueryTexture(tex.texture, &format, nullptr, nullptr, nullptr) != 0) return false;
  SDL_Texture* whole = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, at.w, at.h);
  if (!whole) return false;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  bool done = SDL_SetRenderTarget(renderer_, whole) == 0;
  if (done) {
    // Stretched without tint or blending, as the renderer stretches before it blends.
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect to{0, 0, at.w, at.h};
    done = SDL_RenderCopy(renderer_, tex.texture, &src, &to) == 0;
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex.texture, c.a);
  }
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetViewport(renderer_, &view);
  SDL_RenderSetClipRect(renderer_, &clip);
  if (done) {
    SDL_SetTextureColorMod(whole, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(whole, c.a);
    SDL_SetTextureBlendMode(whole, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect from{0, 0, at.w, at.h};
    done = SDL_RenderCopy(renderer_, whole, &from, &at) == 0;
    ++wholeStretches_;
  }
  SDL_DestroyTexture(whole);
  return done;
}

void QuadPainter::Cell(const TextureView& tex, const Affine2D& m, float x0, float y0, float x1, float y1, float su0,
                       float su1, float st0, float st1, Color color) {
  const SDL_Color c = ToSdl(color);
  // Texture rows run top to bottom, so t (bottom to top) maps to v = 1 - t.
  const float v0 = 1.0f - st1, v1 = 1.0f - st0;
  const bool axisAligned = std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon;
  if (axisAligned) {
    const SDL_FRect dst = CellRect(m, x0, y0, x1, y1, tex.fitted);
    if (dst.w <= 0 || dst.h <= 0) return;
    ++drawCalls_;
    if (!tex) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    if (tex.solid && software_) {
      // The renderer's copy would cover whole pixels from (int) x, y, w, h: so does the fill.
      if (static_cast<int>(dst.w) <= 0 || static_cast<int>(dst.h) <= 0) return;
      const bool copy = c.a == 255;
      const SDL_Color fill{Modulate(tex.solidR, c.r), Modulate(tex.solidG, c.g), Modulate(tex.solidB, c.b), c.a};
      if (!copy && BlendFill::Draw(renderer_, surface_, dst, fill)) return;
      SDL_SetRenderDrawBlendMode(renderer_, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    SDL_Rect src{static_cast<int>(std::lround(su0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(su1 * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(v1 * th)) - src.y);
    const int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d > 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex.texture, c.a);
    // An opaque picture at full alpha covers what is behind it: a plain copy is much cheaper
    // than blending on the software renderer (full-screen backgrounds).
    const bool copy = tex.opaque && c.a == 255;
    if (flip == 0 && stretchWhole_ && software_ && StretchWhole(tex, src, dst, c, copy)) return;
    if (!copy && flip == 0 && TintedCopy::Draw(renderer_, surface_, tex.texture, src, dst, c)) return;
    if (copy) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    if (copy) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
    return;
  }
  // Rotation and scale without shear (the usual case) is a rotated copy, which the software
  // renderer does much faster than two textured triangles.
  const float lx = std::hypot(m.a, m.b), ly = std::hypot(m.c, m.d);
  if (tex && lx > 0 && ly > 0 && std::fabs(m.a * m.c + m.b * m.d) < kAxisEpsilon * lx * ly) {
    const float w = (x1 - x0) * lx, h = (y1 - y0) * ly;
    if (w <= 0 || h <= 0) return;
    const Vector2 centre = m.Apply({(x0 + x1) / 2, (y0 + y1) / 2});
    const float angle = std::atan2(m.b, m.a);
    // Texture rows run along -ey on screen; SDL's unflipped rows run along (-sin, cos).
    const bool flipRows = (-m.c) * -std::sin(angle) + (-m.d) * std::cos(angle) < 0;
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    SDL_Rect src{static_cast<int>(std::lround(su0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(su1 * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(v1 * th)) - src.y);
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    const double degrees = static_cast<double>(angle * kRad2Deg);
    const int flip = flipRows ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    ++drawCalls_;
    if (KeptCopy(tex, src, dst, degrees, flip, c)) return;
    // A big one turning (not kept) is drawn band by band, without the renderer's temporaries.
    if (software_ && bands_ && TurnedCopy::RendererBytes(dst, degrees) > TurnedCopy::kFromBytes &&
        TurnedCopy::Draw(renderer_, tex, src, dst, degrees, flip, c)) {
      ++turnedDraws_;
      return;
    }
    SDL_SetTextureColorMod(tex.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex.texture, c.a);
    SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  const SDL_Vertex v[4] = {Vert(m.Apply({x0, y0}), c, su0, v1), Vert(m.Apply({x1, y0}), c, su1, v1),
                           Vert(m.Apply({x1, y1}), c, su1, v0), Vert(m.Apply({x0, y1}), c, su0, v0)};
  static constexpr int kIndices[6] = {0, 1, 2, 2, 3, 0};
  if (tex) {
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
  }
  ++drawCalls_;
  SDL_RenderGeometry(renderer_, tex.texture, v, 4, kIndices, 6);
}

void QuadPainter::Fan(const TextureView& tex, const Affine2D& m, const Rect& local, const std::vector<Vector2>& points,
                      Color color) {
  if (points.size() < 3 || color.a <= 0.0f) return;
  const SDL_Color c = ToSdl(color);
  std::vector<SDL_Vertex> v;
  v.reserve(points.size());
  for (const Vector2& p : points) {
    const Vector2 l{local.x + p.x * local.width, local.y + p.y * local.height};
    v.push_back(Vert(m.Apply(l), c, p.x, 1.0f - p.y));
  }
  std::vector<int> idx;
  idx.reserve((points.size() - 2) * 3);
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i + 1);
  }
  if (tex) {
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
  }
  ++drawCalls_;
  SDL_RenderGeometry(renderer_, tex.texture, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void QuadPainter::BeginBatch(const TextureView& texture) {
  batchTexture_ = texture;
  batchVertices_.clear();
  batchIndex_.clear();
}

void QuadPainter::BatchQuad(Vector2 center, Vector2 size, float radians, Color color) {
  if (color.a <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
  const float cs = std::cos(radians), sn = std::sin(radians);
  const float hx = size.x / 2, hy = size.y / 2;
  const SDL_Color c = ToSdl(color);
  const int base = static_cast<int>(batchVertices_.size());
  static constexpr float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    const float lx = kCorner[i][0] * hx, ly = kCorner[i][1] * hy;
    batchVertices_.push_back(Vert({center.x + lx * cs - ly * sn, center.y + lx * sn + ly * cs}, c, kUv[i][0], kUv[i][1]));
  }
  for (int i : {0, 1, 2, 2, 3, 0}) batchIndex_.push_back(base + i);
  // The software renderer copies an unturned quad's two triangles as a stretched copy of the
  // picture onto the rect they make: one the clip cuts is stretched whole first, in its place
  // among the others.
  const SDL_Vertex* v = &batchVertices_[static_cast<std::size_t>(base)];
  const bool rect = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                    v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x &&
                    v[0].position.x < v[1].position.x && v[0].position.y < v[3].position.y;
  if (!rect || !stretchWhole_ || !software_ || !batchTexture_) return;
  const SDL_FRect dst{v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x, v[2].position.y - v[0].position.y};
  const SDL_Rect src{0, 0, batchTexture_.width, batchTexture_.height};
  if (!Cut(dst)) return;
  const std::vector<SDL_Vertex> quad(batchVertices_.end() - 4, batchVertices_.end());
  batchVertices_.resize(batchVertices_.size() - 4);
  batchIndex_.resize(batchIndex_.size() - 6);
  EndBatch();
  if (!StretchWhole(batchTexture_, src, dst, c, false)) {
    batchVertices_ = quad;
    batchIndex_ = {0, 1, 2, 2, 3, 0};
    EndBatch();
  }
}

bool QuadPainter::Cut(const SDL_FRect& dst) const {
  if (!SDL_RenderIsClipEnabled(renderer_)) return false;
  const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  SDL_Rect clip{}, shown{};
  SDL_RenderGetClipRect(renderer_, &clip);
  return SDL_IntersectRect(&at, &clip, &shown) && (shown.w != at.w || shown.h != at.h);
}

void QuadPainter::EndBatch() {
  if (batchIndex_.empty()) return;
  if (batchTexture_) {
    SDL_SetTextureColorMod(batchTexture_.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture_.texture, 255);
  }
  ++drawCalls_;
  SDL_RenderGeometry(renderer_, batchTexture_.texture, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                     batchIndex_.data(), static_cast<int>(batchIndex_.size()));
  batchIndex_.clear();
  batchVertices_.clear();
}

}  // namespace fp::sdl
