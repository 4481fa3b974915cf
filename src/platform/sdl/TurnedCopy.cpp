#include "platform/sdl/TurnedCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace fp::sdl {
namespace {

constexpr uint32_t kRB = 0x00FF00FFu;

// p and q (ARGB) mixed, q weighing w of 256, each channel on its own.
inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t w) {
  const uint32_t iw = 256 - w;
  const uint32_t rb = (((p & kRB) * iw + (q & kRB) * w + 0x00800080u) >> 8) & kRB;
  const uint32_t ag = (((p >> 8) & kRB) * iw + ((q >> 8) & kRB) * w + 0x00800080u) & ~kRB;
  return rb | ag;
}

// Source positions are in 16.16 fixed point, in source pixels from the source rect's corner.
constexpr int kShift = 16;
constexpr int64_t kOne = int64_t{1} << kShift;

}  // namespace

std::size_t TurnedCopy::RendererBytes(const SDL_FRect& dst, double degrees) {
  if (!(dst.w > 0 && dst.h > 0)) return 0;
  const double radians = degrees * std::numbers::pi / 180.0;
  const double cs = std::fabs(std::cos(radians)), sn = std::fabs(std::sin(radians));
  const double w = std::floor(static_cast<double>(dst.w)), h = std::floor(static_cast<double>(dst.h));
  const double turned = std::ceil(w * cs + h * sn) * std::ceil(w * sn + h * cs);
  return static_cast<std::size_t>(std::min(4 * (w * h + turned), 1e15));
}

bool TurnedCopy::Draw(SDL_Renderer* renderer, const TextureView& tex, const SDL_Rect& src, const SDL_FRect& dst,
                      double degrees, int flip, SDL_Color color) {
  if (!tex) return false;
  if (color.a == 0) return true;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  if (scaleX != 1.0f || scaleY != 1.0f) return false;
  Uint32 format = 0;
  int access = 0, texW = 0, texH = 0;
  if (SDL_QueryTexture(tex.texture, &format, &access, &texW, &texH) != 0) return false;
  if (format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING) return false;
  SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
  if (SDL_GetTextureBlendMode(tex.texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
  // Bilinear sampling only: the renderer's nearest turn picks its pixels in its own way.
  SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(tex.texture, &scaleMode) != 0 || scaleMode != SDL_ScaleModeLinear) return false;
  if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > texW || src.y + src.h > texH) return false;
  constexpr float kFar = 1 << 20;
  if (!(std::fabs(dst.x) < kFar && std::fabs(dst.y) < kFar && dst.w < kFar && dst.h < kFar)) return false;

  SDL_Rect view{};
  SDL_RenderGetViewport(renderer, &view);
  // The renderer places the copy from its rect cut to whole pixels, then moved into the viewport.
  const int x = view.x + static_cast<int>(dst.x), y = view.y + static_cast<int>(dst.y);
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  if (w <= 0 || h <= 0) return true;
  const double cx = x + w / 2.0, cy = y + h / 2.0;
  const double radians = degrees * std::numbers::pi / 180.0;
  const double cs = std::cos(radians), sn = std::sin(radians);
  const double hx = (w * std::fabs(cs) + h * std::fabs(sn)) / 2 + 1, hy = (w * std::fabs(sn) + h * std::fabs(cs)) / 2 + 1;
  // The visible part, in target pixels: the turned bounds within the viewport and the clip.
  int x0 = std::max(view.x, static_cast<int>(std::floor(cx - hx))), y0 = std::max(view.y, static_cast<int>(std::floor(cy - hy)));
  int x1 = std::min(view.x + view.w, static_cast<int>(std::ceil(cx + hx)));
  int y1 = std::min(view.y + view.h, static_cast<int>(std::ceil(cy + hy)));
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    x0 = std::max(x0, view.x + clip.x);
    y0 = std::max(y0, view.y + clip.y);
    x1 = std::min(x1, view.x + clip.x + clip.w);
    y1 = std::min(y1, view.y + clip.y + clip.h);
  }
  if (x1 <= x0 || y1 <= y0) return true;
  const int width = x1 - x0;
  const int rows = std::min(kBandRows, y1 - y0);

  SDL_Texture* band = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, rows);
  if (!band) return false;
  void* picture = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex.texture, nullptr, &picture, &pitch) != 0) {
    SDL_DestroyTexture(band);
    return false;
  }
  SDL_SetTextureBlendMode(band, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(band, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(band, color.a);

  // A target pixel's centre, from the copy's centre, turned back into the unturned rect
  // (u along its rows, v down its columns), mirrored, then scaled into the source rect.
  const double kx = static_cast<double>(src.w) / w, ky = static_cast<double>(src.h) / h;
  const double fu = (flip & SDL_FLIP_HORIZONTAL) ? -1 : 1, fv = (flip & SDL_FLIP_VERTICAL) ? -1 : 1;
  // The step in source x and y per target pixel to the right.
  const double sxdx = fu * cs * kx, sydx = -fv * sn * ky;
  const auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * static_cast<double>(kOne))); };
  const int64_t stepXx = fixed(sxdx), stepYx = fixed(sydx);
  // A target pixel is drawn when its centre falls within the drawn rect less half a pixel all
  // round, as the renderer's turn draws it.
  const int64_t lowX = fixed(0.5 * kx), lowY = fixed(0.5 * ky);
  const int64_t limitX = fixed((w - 0.5) * kx), limitY = fixed((h - 0.5) * ky);
  const auto* base = static_cast<const uint8_t*>(picture) + static_cast<std::ptrdiff_t>(src.y) * pitch + std::ptrdiff_t{4} * src.x;
  const int lastX = src.w - 1, lastY = src.h - 1;

  bool drawn = true;
  for (int by = y0; by < y1 && drawn; by += rows) {
    const int n = std::min(rows, y1 - by);
    void* out = nullptr;
    int outPitch = 0;
    if (SDL_LockTexture(band, nullptr, &out, &outPitch) != 0) {
      drawn = false;
      break;
    }
    // Only the columns holding a pixel that is not clear are copied: a clear one leaves the
    // target as it is.
    int first = width, last = -1;
    // Where each row's first pixel samples the picture.
    int64_t rowX[kBandRows], rowY[kBandRows];
    for (int r = 0; r < n; ++r) {
      const double dx = x0 + 0.5 - cx, dy = by + r + 0.5 - cy;
      const double u = cs * dx + sn * dy, v = -sn * dx + cs * dy;
      // The renderer's mirrored picture lies a pixel further along the mirrored axis.
      const double mu = fu < 0 ? 1 : 0, mv = fv < 0 ? 1 : 0;
      rowX[r] = fixed((fu * u + w / 2.0 + mu) * kx);
      rowY[r] = fixed((fv * v + h / 2.0 + mv) * ky);
    }
    // Columns a block at a time down the band's rows: the picture's pixels a block reads stay
    // in the nearest cache (a row right across reads a line of the picture for each pixel).
    constexpr int kBlock = 64;
    for (int c0 = 0; c0 < width; c0 += kBlock) {
      const int c1 = std::min(width, c0 + kBlock);
      for (int r = 0; r < n; ++r) {
        auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + static_cast<std::ptrdiff_t>(r) * outPitch);
        int64_t sx = rowX[r] + stepXx * c0, sy = rowY[r] + stepYx * c0;
        for (int i = c0; i < c1; ++i, sx += stepXx, sy += stepYx) {
          if (sx < lowX || sy < lowY || sx > limitX || sy > limitY) {
            line[i] = 0;
            continue;
          }
          const int64_t fx = sx - kOne / 2, fy = sy - kOne / 2;
          const int ix = static_cast<int>(fx >> kShift), iy = static_cast<int>(fy >> kShift);
          uint32_t p00, p01, p10, p11;
          if (static_cast<unsigned>(ix) < static_cast<unsigned>(lastX) && static_cast<unsigned>(iy) < static_cast<unsigned>(lastY)) {
            const auto* ra = reinterpret_cast<const uint32_t*>(base + static_cast<std::ptrdiff_t>(iy) * pitch) + ix;
            const auto* rb = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(ra) + pitch);
            p00 = ra[0], p01 = ra[1], p10 = rb[0], p11 = rb[1];
          } else {  // on the picture's edge: its outermost pixels stand for those beyond
            const int xa = std::clamp(ix, 0, lastX), xb = std::clamp(ix + 1, 0, lastX);
            const int ya = std::clamp(iy, 0, lastY), yb = std::clamp(iy + 1, 0, lastY);
            const auto* ra = reinterpret_cast<const uint32_t*>(base + static_cast<std::ptrdiff_t>(ya) * pitch);
            const auto* rb = reinterpret_cast<const uint32_t*>(base + static_cast<std::ptrdiff_t>(yb) * pitch);
            p00 = ra[xa], p01 = ra[xb], p10 = rb[xa], p11 = rb[xb];
          }
          if (((p00 | p01 | p10 | p11) >> 24) == 0) {
            line[i] = 0;
            continue;
          }
          const auto wx = static_cast<uint32_t>((fx >> (kShift - 8)) & 255), wy = static_cast<uint32_t>((fy >> (kShift - 8)) & 255);
          line[i] = Mix(Mix(p00, p01, wx), Mix(p10, p11, wx), wy);
          if (line[i] >> 24) {
            first = std::min(first, i);
            last = std::max(last, i);
          }
        }
      }
    }
    SDL_UnlockTexture(band);
    if (last < first) continue;
    const SDL_Rect part{first, 0, last + 1 - first, n};
    const SDL_Rect at{x0 + first - view.x, by - view.y, last + 1 - first, n};
    drawn = SDL_RenderCopy(renderer, band, &part, &at) == 0;
  }
  SDL_UnlockTexture(tex.texture);
  SDL_DestroyTexture(band);
  return drawn;
}

}  // namespace fp::sdl
