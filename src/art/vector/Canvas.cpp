#include "art/vector/Canvas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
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

// Coverage 0..1 as the blend weight 0..256.
inline std::uint32_t Weight(float k) { return static_cast<std::uint32_t>(k * 256.f + 0.5f); }

// A gradient position 0..1 as its table index (a position that is not a number reads entry 0).
inline int LutIndex(float t) {
  const float u = t * (kLutSize - 1) + 0.5f;
  const bool inside = (u >= 0.f) & (u < static_cast<float>(kLutSize));
  return static_cast<int>(inside ? u : 0.f);
}

// std::min / std::clamp on values, as selects the vectorizer takes (same results, NaN included).
inline float Min(float a, float b) { return b < a ? b : a; }
inline float Clamp01(float v) { return v < 0.f ? 0.f : Min(v, 1.f); }

// Gradients fill a run of colours at a time: the position arithmetic is the same per pixel as
// one at a time, in a loop the compiler vectorizes, then the table is looked up.
constexpr int kChunk = 256;

struct LinearShader {
  const std::uint32_t* lut;
  float ga, gb, gc;
  // A gradient that does not change along a row gives one colour per row.
  bool RowConstant() const { return ga == 0.f; }
  void Colors(int x, float fy, int n, std::uint32_t* out) const {
    int idx[kChunk];
    const float gby = gb * fy;
    for (int i = 0; i < n; ++i) {
      const float fx = static_cast<float>(x + i) + 0.5f;
      idx[i] = LutIndex(Clamp01(ga * fx + gby + gc));
    }
    for (int i = 0; i < n; ++i) out[i] = lut[idx[i]];
  }
};

struct RadialShader {
  const std::uint32_t* lut;
  Affine inv;
  float cx, cy, rInv;
  bool RowConstant() const { return false; }
  void Colors(int x, float fy, int n, std::uint32_t* out) const {
    int idx[kChunk];
    const float cyy = inv.c * fy, dyy = inv.d * fy;
    for (int i = 0; i < n; ++i) {
      const float fx = static_cast<float>(x + i) + 0.5f;
      const float dx = inv.a * fx + cyy + inv.e - cx, dy = inv.b * fx + dyy + inv.f - cy;
      idx[i] = LutIndex(Min(std::sqrt(dx * dx + dy * dy) * rInv, 1.f));
    }
    for (int i = 0; i < n; ++i) out[i] = lut[idx[i]];
  }
};

// The accumulation buffer is as large as the biggest shape drawn; keeping one per thread
// saves allocating and clearing it for every canvas.
Rasterizer& ThreadRasterizer() {
  thread_local Rasterizer rasterizer;
  return rasterizer;
}

// Source-over of a constant colour at full coverage along a run: per channel, the colour plus
// the pixel scaled by 256 - alpha, which is what Over computes at weight 256 (premultiplied
// channels never exceed their alpha, so no channel carries into the next). Bytewise, so it
// vectorizes.
void OverRun(std::uint32_t* px, int n, std::uint32_t s) {
  std::uint8_t* b = reinterpret_cast<std::uint8_t*>(px);
  const std::uint16_t inv = static_cast<std::uint16_t>(256u - (s >> 24));
  const std::uint8_t s0 = s & 0xFFu, s1 = (s >> 8) & 0xFFu, s2 = (s >> 16) & 0xFFu, s3 = s >> 24;
  for (int i = 0; i < 4 * n; i += 4) {
    b[i] = static_cast<std::uint8_t>(s0 + ((b[i] * inv) >> 8));
    b[i + 1] = static_cast<std::uint8_t>(s1 + ((b[i + 1] * inv) >> 8));
    b[i + 2] = static_cast<std::uint8_t>(s2 + ((b[i + 2] * inv) >> 8));
    b[i + 3] = static_cast<std::uint8_t>(s3 + ((b[i + 3] * inv) >> 8));
  }
}

// Source-over of a colour per pixel at a weight per pixel: Over, channel by channel (the same
// sums, bytewise so it vectorizes). Weight 0 leaves the pixel, 256 with an opaque colour stores it.
void BlendRun(std::uint32_t* px, const std::uint32_t* colors, const std::uint16_t* weights, int n) {
  std::uint8_t* d = reinterpret_cast<std::uint8_t*>(px);
  const std::uint8_t* s = reinterpret_cast<const std::uint8_t*>(colors);
  for (int i = 0; i < n; ++i) {
    const std::uint16_t k = weights[i];
    const std::uint8_t* sp = s + 4 * i;
    std::uint8_t* dp = d + 4 * i;
    const std::uint16_t inv = static_cast<std::uint16_t>(256u - (static_cast<std::uint16_t>(sp[3] * k) >> 8));
    for (int ch = 0; ch < 4; ++ch) {
      dp[ch] = static_cast<std::uint8_t>((static_cast<std::uint16_t>(sp[ch] * k) >> 8) +
                                         (static_cast<std::uint16_t>(dp[ch] * inv) >> 8));
    }
  }
}

// Fully covered runs of an opaque solid colour are plain stores (from coverage 0.998 on, so
// shapes that cover a pixel all but a rounding error leave no seam), of a translucent one a
// constant blend.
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
    const std::uint32_t ki = Weight(k);
    if (ki >= 256 && !opaque) {
      int e = x + 1;
      while (e < x1 && Weight(cov[e - x0]) >= 256) ++e;
      OverRun(px + x, e - x, color);
      x = e;
      continue;
    }
    if (ki != 0) px[x] = Over(px[x], color, ki);
    ++x;
  }
}

// One colour across the span, weighted by coverage (and the clip's, if any); fully covered
// opaque pixels are stores.
void ColorSpan(std::uint32_t* px, int x0, int x1, const float* cov, const float* mask, std::uint32_t s) {
  const bool store = (s >> 24) == 255u;
  auto weight = [&](int x) {
    float k = cov[x - x0];
    if (mask) k *= mask[x - x0];
    return Weight(k);
  };
  for (int x = x0; x < x1;) {
    const std::uint32_t ki = weight(x);
    if (ki >= 256) {
      int e = x + 1;
      while (e < x1 && weight(e) >= 256) ++e;
      if (store) std::fill(px + x, px + e, s);
      else OverRun(px + x, e - x, s);
      x = e;
      continue;
    }
    if (ki != 0) px[x] = Over(px[x], s, ki);
    ++x;
  }
}

template <class Shader>
void ShadedSpan(std::uint32_t* px, int y, int x0, int x1, const float* cov, const float* mask, const Shader& shader) {
  const float fy = static_cast<float>(y) + 0.5f;
  std::uint32_t colors[kChunk];
  if (shader.RowConstant()) {
    shader.Colors(x0, fy, 1, colors);
    ColorSpan(px, x0, x1, cov, mask, colors[0]);
    return;
  }
  std::uint16_t weights[kChunk];
  for (int cx = x0; cx < x1; cx += kChunk) {
    const int n = std::min(kChunk, x1 - cx);
    shader.Colors(cx, fy, n, colors);
    const float* c = cov + (cx - x0);
    if (mask) {
      const float* m = mask + (cx - x0);
      for (int i = 0; i < n; ++i) weights[i] = static_cast<std::uint16_t>(Weight(c[i] * m[i]));
    } else {
      for (int i = 0; i < n; ++i) weights[i] = static_cast<std::uint16_t>(Weight(c[i]));
    }
    BlendRun(px + cx, colors, weights, n);
  }
}

// Opaque and empty pixels are the same bytes premultiplied or not (r, g, b, a in memory order
// on little-endian hosts); only partly transparent ones need dividing by alpha.
void Unpremultiply(std::uint8_t* data, size_t size) {
  static_assert(std::endian::native == std::endian::little);
  constexpr size_t kBlock = 64;  // bytes: 16 pixels, checked at once for any partly transparent one
  for (size_t i = 0; i + 3 < size; i += 4) {
    if (i % kBlock == 0 && i + kBlock <= size) {
      std::uint32_t words[kBlock / 4];
      std::memcpy(words, data + i, kBlock);
      std::uint32_t partial = 0;
      for (std::uint32_t w : words) partial |= static_cast<std::uint32_t>(((w >> 24) + 1u) & 0xFFu) > 1u;
      if (!partial) {
        i += kBlock - 4;
        continue;
      }
    }
    std::uint8_t* d = data + i;
    const std::uint32_t a = d[3];
    if (a == 0 || a == 255) continue;
    auto un = [a](std::uint32_t c) { return static_cast<std::uint8_t>(std::min(255u, (c * 255u + a / 2) / a)); };
    d[0] = un(d[0]);
    d[1] = un(d[1]);
    d[2] = un(d[2]);
  }
}

}  // namespace

Canvas::Canvas(int width, int height, float scale)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      scale_(scale),
      matrix_(Affine::Scaling(scale, scale)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0u),
      rows_{0, 0, width_, height_},
      rasterizer_(ThreadRasterizer()) {}

Canvas::Canvas(int width, int height, float scale, std::uint8_t* pixels, int rowFrom, int rowTo)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      scale_(scale),
      matrix_(Affine::Scaling(scale, scale)),
      shared_(pixels),
      rows_{0, std::clamp(rowFrom, 0, height_), width_, std::clamp(rowTo, 0, height_)},
      rasterizer_(ThreadRasterizer()) {}

void Canvas::UnpremultiplyRows(std::uint8_t* pixels, int width, int rowFrom, int rowTo) {
  if (!pixels || width <= 0 || rowTo <= rowFrom) return;
  const size_t row = static_cast<size_t>(width) * 4u;
  Unpremultiply(pixels + row * static_cast<size_t>(rowFrom), row * static_cast<size_t>(rowTo - rowFrom));
}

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

void Canvas::ClipMask::Row(int y, int x0, int x1, float* out) const {
  std::fill(out, out + (x1 - x0), 0.f);
  const size_t r = static_cast<size_t>(y - firstRow);
  if (y < firstRow || r + 1 >= rowRuns.size()) return;
  for (int i = rowRuns[r]; i < rowRuns[r + 1]; ++i) {
    const Run& run = runs[static_cast<size_t>(i)];
    const int a = std::max(run.x0, x0), b = std::min(run.x1, x1);
    if (a >= b) continue;
    if (run.values < 0) {
      std::fill(out + (a - x0), out + (b - x0), 1.f);
    } else {
      std::copy(values.begin() + run.values + (a - run.x0), values.begin() + run.values + (b - run.x0), out + (a - x0));
    }
  }
}

void Canvas::ClipPolygons(const std::vector<Polyline>& polys, FillRule rule) {
  IRect bounds = BoundsOf(polys).Intersect({0, 0, width_, height_});
  const ClipMask* parent = clips_.empty() ? nullptr : &clips_.back();
  if (parent) bounds = bounds.Intersect(parent->bounds);
  ClipMask mask;
  if (!bounds.Empty()) {
    mask.bounds = bounds;
    // Rows this canvas does not paint are never read: they are not kept.
    mask.firstRow = std::max(bounds.y0, rows_.y0);
    const int keptRows = std::max(0, std::min(bounds.y1, rows_.y1) - mask.firstRow);
    mask.rowRuns.assign(static_cast<size_t>(keptRows) + 1, 0);
    if (keptRows > 0) {
      // A run of full coverage shorter than this is kept value by value.
      constexpr int kMinFullRun = 8;
      std::vector<float> row;
      int lastRow = 0;  // rows before it have all their runs
      rasterizer_.Reset(bounds);
      rasterizer_.AddPolylines(polys);
      rasterizer_.Sweep(
          rule,
          [&](int y, int x0, int x1, const float* cov) {
            const int r = y - mask.firstRow;
            for (; lastRow < r; ++lastRow) mask.rowRuns[static_cast<size_t>(lastRow) + 1] = static_cast<int>(mask.runs.size());
            row.assign(cov, cov + (x1 - x0));
            if (parent) {
              parentRow_.resize(row.size());
              parent->Row(y, x0, x1, parentRow_.data());
              for (size_t i = 0; i < row.size(); ++i) row[i] *= parentRow_[i];
            }
            const auto full = [&](int x) { return row[static_cast<size_t>(x - x0)] == 1.f; };
            for (int x = x0; x < x1;) {
              // The next run of full coverage long enough to keep as one (none: at x1), and the
              // values before it.
              int from = x1, to = x1;
              for (int i = x; i < x1;) {
                if (!full(i)) {
                  ++i;
                  continue;
                }
                int e = i;
                while (e < x1 && full(e)) ++e;
                if (e - i >= kMinFullRun) {
                  from = i;
                  to = e;
                  break;
                }
                i = e;
              }
              if (from > x) {
                mask.runs.push_back({x, from, static_cast<int>(mask.values.size())});
                mask.values.insert(mask.values.end(), row.begin() + (x - x0), row.begin() + (from - x0));
              }
              if (from < to) mask.runs.push_back({from, to, -1});
              x = to;
            }
          },
          rows_);
      for (; lastRow < keptRows; ++lastRow) mask.rowRuns[static_cast<size_t>(lastRow) + 1] = static_cast<int>(mask.runs.size());
    }
  }
  clips_.push_back(std::move(mask));
}

void Canvas::Composite(const std::vector<Polyline>& polys, const Paint& paint, FillRule rule) {
  IRect region = BoundsOf(polys).Intersect({0, 0, width_, height_});
  const ClipMask* clip = clips_.empty() ? nullptr : &clips_.back();
  if (clip) region = region.Intersect(clip->bounds);
  if (region.Empty() || region.y1 <= rows_.y0 || region.y0 >= rows_.y1) return;

  // Gradients are looked up in a premultiplied table indexed by t; t is an affine function of
  // the device position for linear gradients, a distance for radial ones.
  const Paint::Kind kind = paint.GetKind();
  std::array<std::uint32_t, kLutSize> lut{};
  const bool opaque = paint.GetColor().a >= 1.f;
  if (kind != Paint::Kind::Solid) {
    for (int i = 0; i < kLutSize; ++i) lut[static_cast<size_t>(i)] = Pack(paint.At(static_cast<float>(i) / (kLutSize - 1)));
  }
  const std::uint32_t solid = Pack(paint.GetColor());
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
    std::uint32_t* row = Words() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    const float* mask = nullptr;
    if (clip) {
      clipRow_.resize(static_cast<size_t>(x1 - x0));
      clip->Row(y, x0, x1, clipRow_.data());
      mask = clipRow_.data();
    }
    switch (kind) {
      case Paint::Kind::Solid:
        if (mask) ColorSpan(row, x0, x1, cov, mask, solid);
        else SolidSpan(row, x0, x1, cov, solid, opaque);
        break;
      case Paint::Kind::Linear: ShadedSpan(row, y, x0, x1, cov, mask, linear); break;
      case Paint::Kind::Radial: ShadedSpan(row, y, x0, x1, cov, mask, radial); break;
    }
  }, rows_);
}

Bitmap Canvas::ToBitmap() const& {
  std::vector<std::uint8_t> copy(pixels_);
  Unpremultiply(copy.data(), copy.size());
  return Bitmap(width_, height_, std::move(copy));
}

Bitmap Canvas::ToBitmap() && {
  Unpremultiply(pixels_.data(), pixels_.size());
  Bitmap out(width_, height_, std::move(pixels_));
  pixels_.clear();
  width_ = height_ = 0;
  return out;
}

}  // namespace fp::art
