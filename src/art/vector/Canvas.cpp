#include "art/vector/Canvas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <cmath>

namespace fp::art {
namespace {

// Pixels are premultiplied RGBA8 packed in a 32-bit word, r in the low byte.
inline std::uint32_t Pack(Color c) {
  const float a = std::clamp(c.a, 0.f, 1.f);
  auto ch = [a](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * a * 255.f + 0.5f); };
  return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (static_cast<std::uint32_t>(a * 255.f + 0.5f) << 24);
}

// Source-over of premultiplied `s` scaled by coverage k (0..256) onto d, two channels at a time.
inline std::uint32_t Over(std::uint32_t d, std::uint32_t s, std::uint32_t k) {
  std::uint32_t rb = ((s & 0x00FF00FFu) * k >> 8) & 0x00FF00FFu;
  std::uint32_t ga = (((s >> 8) & 0x00FF00FFu) * k >> 8) & 0x00FF00FFu;
  const std::uint32_t inv = 256u - (ga >> 16);
  rb += ((d & 0x00FF00FFu) * inv >> 8) & 0x00FF00FFu;
  ga += (((d >> 8) & 0x00FF00FFu) * inv >> 8) & 0x00FF00FFu;
  return rb | (ga << 8);
}

constexpr int kLutSize = 256;

struct SolidShader {
  std::uint32_t color;
  std::uint32_t At(float, float) const { return color; }
};

struct LinearShader {
  const std::uint32_t* lut;
  float ga, gb, gc;
  std::uint32_t At(float x, float y) const {
    const float t = std::clamp(ga * x + gb * y + gc, 0.f, 1.f);
    return lut[static_cast<int>(t * (kLutSize - 1) + 0.5f)];
  }
};

struct RadialShader {
  const std::uint32_t* lut;
  Affine inv;
  float cx, cy, rInv;
  std::uint32_t At(float x, float y) const {
    const Point q = inv.Apply({x, y});
    const float dx = q.x - cx, dy = q.y - cy;
    const float t = std::min(std::sqrt(dx * dx + dy * dy) * rInv, 1.f);
    return lut[static_cast<int>(t * (kLutSize - 1) + 0.5f)];
  }
};

// The accumulation buffer is as large as the biggest shape drawn; keeping one per thread
// saves allocating and clearing it for every canvas.
Rasterizer& ThreadRasterizer() {
  thread_local Rasterizer rasterizer;
  return rasterizer;
}

// Fully covered runs of an opaque solid colour are plain stores.
void SolidSpan(std::uint32_t* px, int x0, int x1, const float* cov, std::uint32_t color, bool opaque) {
  for (int x = x0; x < x1;) {
    const float k = cov[x - x0];
    if (k >= 0.998f && opaque) {
      int e = x + 1;
      while (e < x1 && cov[e - x0] >= 0.998f) ++e;
      std::fill(px + x, px + e, color);
      x = e;
      continue;
    }
    const std::uint32_t ki = static_cast<std::uint32_t>(k * 256.f + 0.5f);
    if (ki != 0) px[x] = Over(px[x], color, ki);
    ++x;
  }
}

template <class Shader>
void PaintSpan(std::uint32_t* px, int y, int x0, int x1, const float* cov, const float* mask,
               const Shader& shader, bool opaque) {
  const float fy = static_cast<float>(y) + 0.5f;
  for (int x = x0; x < x1; ++x) {
    float k = cov[x - x0];
    if (mask) k *= mask[x - x0];
    const std::uint32_t ki = static_cast<std::uint32_t>(k * 256.f + 0.5f);
    if (ki == 0) continue;
    const std::uint32_t s = shader.At(static_cast<float>(x) + 0.5f, fy);
    px[x] = (ki >= 256 && (opaque || (s >> 24) == 255u)) ? s : Over(px[x], s, ki);
  }
}

}  // namespace

Canvas::Canvas(int width, int height, float scale)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      scale_(scale),
      matrix_(Affine::Scaling(scale, scale)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u),
      rasterizer_(ThreadRasterizer()) {}

void Canvas::Save() { stack_.push_back({matrix_, clips_.size()}); }

void Canvas::Restore() {
  if (stack_.empty()) return;
  matrix_ = stack_.back().matrix;
  clips_.resize(stack_.back().clipDepth);
  stack_.pop_back();
}

void Canvas::Translate(float x, float y) { matrix_ = matrix_.Then(Affine::Translation(x, y)); }
void Canvas::Rotate(float radians) { matrix_ = matrix_.Then(Affine::Rotation(radians)); }
void Canvas::Scale(float sx, float sy) { matrix_ = matrix_.Then(Affine::Scaling(sx, sy)); }
void Canvas::Transform(const Affine& m) { matrix_ = matrix_.Then(m); }

void Canvas::Fill(const Path& path, const Paint& paint, FillRule rule) {
  Composite(path.Flatten(matrix_, Tolerance()), paint, rule);
}

void Canvas::Stroke(const Path& path, const Paint& paint, const StrokeStyle& style) {
  const float width = style.width * matrix_.MeanScale();
  Composite(Stroker::Outline(path.Flatten(matrix_, Tolerance()), width, style, Tolerance()), paint,
            FillRule::NonZero);
}

void Canvas::Stroke(const Path& path, const Paint& paint, float width) {
  StrokeStyle style;
  style.width = width;
  Stroke(path, paint, style);
}

void Canvas::FillRect(float x, float y, float w, float h, const Paint& paint) {
  Fill(Path().AddRect(x, y, w, h), paint);
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float r, const Paint& paint) {
  Fill(Path().AddRoundRect(x, y, w, h, r), paint);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, const Paint& paint) {
  Fill(Path().AddEllipse(cx, cy, rx, ry), paint);
}

void Canvas::Clip(const Path& path, FillRule rule) { ClipPolygons(path.Flatten(matrix_, Tolerance()), rule); }

void Canvas::ClipStroke(const Path& path, const StrokeStyle& style) {
  ClipPolygons(Stroker::Outline(path.Flatten(matrix_, Tolerance()), style.width * matrix_.MeanScale(), style,
                                Tolerance()),
               FillRule::NonZero);
}

void Canvas::ClipPolygons(const std::vector<Polyline>& polys, FillRule rule) {
  IRect bounds = BoundsOf(polys).Intersect({0, 0, width_, height_});
  const ClipMask* parent = clips_.empty() ? nullptr : &clips_.back();
  if (parent) bounds = bounds.Intersect(parent->bounds);
  ClipMask mask;
  if (!bounds.Empty()) {
    mask.bounds = bounds;
    const int bw = bounds.x1 - bounds.x0;
    mask.coverage.assign(static_cast<size_t>(bw) * static_cast<size_t>(bounds.y1 - bounds.y0), 0.f);
    rasterizer_.Reset(bounds);
    rasterizer_.AddPolylines(polys);
    rasterizer_.Sweep(rule, [&](int y, int x0, int x1, const float* cov) {
      float* row = mask.coverage.data() + static_cast<size_t>(y - bounds.y0) * static_cast<size_t>(bw);
      for (int x = x0; x < x1; ++x) {
        row[x - bounds.x0] = cov[x - x0] * (parent ? parent->At(x, y) : 1.f);
      }
    });
  }
  clips_.push_back(std::move(mask));
}

void Canvas::Composite(const std::vector<Polyline>& polys, const Paint& paint, FillRule rule) {
  IRect region = BoundsOf(polys).Intersect({0, 0, width_, height_});
  const ClipMask* clip = clips_.empty() ? nullptr : &clips_.back();
  if (clip) region = region.Intersect(clip->bounds);
  if (region.Empty()) return;

  // Gradients are looked up in a premultiplied table indexed by t; t is an affine function of
  // the device position for linear gradients, a distance for radial ones.
  const Paint::Kind kind = paint.GetKind();
  std::array<std::uint32_t, kLutSize> lut{};
  bool opaque = paint.GetColor().a >= 1.f;
  if (kind != Paint::Kind::Solid) {
    opaque = true;
    for (int i = 0; i < kLutSize; ++i) {
      const Color c = paint.At(static_cast<float>(i) / (kLutSize - 1));
      lut[static_cast<size_t>(i)] = Pack(c);
      opaque = opaque && c.a >= 1.f;
    }
  }
  const SolidShader solid{Pack(paint.GetColor())};
  LinearShader linear{lut.data(), 0.f, 0.f, 0.f};
  RadialShader radial{lut.data(), matrix_.Inverse(), paint.X0(), paint.Y0(),
                      1.f / std::max(paint.X1(), 1e-6f)};
  if (kind == Paint::Kind::Linear) {
    const Affine& inv = radial.inv;
    const float dx = paint.X1() - paint.X0(), dy = paint.Y1() - paint.Y0();
    const float l2 = std::max(dx * dx + dy * dy, 1e-9f);
    linear.ga = (dx * inv.a + dy * inv.b) / l2;
    linear.gb = (dx * inv.c + dy * inv.d) / l2;
    linear.gc = (dx * (inv.e - paint.X0()) + dy * (inv.f - paint.Y0())) / l2;
  }

  rasterizer_.Reset(region);
  rasterizer_.AddPolylines(polys);
  rasterizer_.Sweep(rule, [&](int y, int x0, int x1, const float* cov) {
    std::uint32_t* row = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    const float* mask = nullptr;
    if (clip) mask = &clip->coverage[static_cast<size_t>(y - clip->bounds.y0) * static_cast<size_t>(clip->bounds.x1 - clip->bounds.x0) +
                                     static_cast<size_t>(x0 - clip->bounds.x0)];
    switch (kind) {
      case Paint::Kind::Solid:
        if (mask) PaintSpan(row, y, x0, x1, cov, mask, solid, opaque);
        else SolidSpan(row, x0, x1, cov, solid.color, opaque);
        break;
      case Paint::Kind::Linear: PaintSpan(row, y, x0, x1, cov, mask, linear, opaque); break;
      case Paint::Kind::Radial: PaintSpan(row, y, x0, x1, cov, mask, radial, opaque); break;
    }
  });
}

Bitmap Canvas::ToBitmap() const {
  Bitmap out(width_, height_);
  std::uint8_t* data = out.Data().data();
  // Opaque and empty pixels are the same bytes premultiplied or not (r, g, b, a in memory
  // order on little-endian hosts); only partly transparent ones need dividing by alpha.
  static_assert(std::endian::native == std::endian::little);
  std::memcpy(data, pixels_.data(), pixels_.size() * 4u);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const std::uint32_t p = pixels_[i];
    const std::uint32_t a = p >> 24;
    if (a == 0 || a == 255) continue;
    auto un = [a](std::uint32_t c) { return static_cast<std::uint8_t>(std::min(255u, (c * 255u + a / 2) / a)); };
    std::uint8_t* d = data + i * 4u;
    d[0] = un(p & 0xFFu);
    d[1] = un((p >> 8) & 0xFFu);
    d[2] = un((p >> 16) & 0xFFu);
  }
  return out;
}

}  // namespace fp::art
