#include "platform/sdl/BlendFill.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/sdl/Div255.h"

namespace fp::sdl {

namespace {

// Whether `renderer` draws straight into `surface` as it stands: no target texture, no render
// scale, a viewport of the whole surface, 32-bit pixels with or without alpha.
bool DrawsInto(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!renderer || !surface || SDL_GetRenderTarget(renderer) != nullptr) return false;
  const Uint32 format = surface->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_XRGB8888) return false;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  if (scaleX != 1 || scaleY != 1) return false;
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer, &view);
  return view.x == 0 && view.y == 0 && view.w == surface->w && view.h == surface->h;
}

// `area` cut to the renderer's clip rect and the surface; false when nothing is left.
bool Visible(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Rect& area) {
  SDL_Rect bounds{0, 0, surface->w, surface->h};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return false;
  }
  return SDL_IntersectRect(&area, &bounds, &area) == SDL_TRUE;
}

}  // namespace

bool BlendFill::Draw(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_FRect& dst, SDL_Color color) {
  if (!DrawsInto(renderer, surface)) return false;
  const Uint32 format = surface->format->format;
  SDL_Rect area{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  if (!Visible(renderer, surface, area)) return true;
  SDL_RenderFlush(renderer);  // what was drawn before lies under the fill
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  // Each byte's own part and the share kept of what lies under it, in the surface's byte
  // order (B, G, R, A), over 16 pixels: a run of 64 bytes the compiler vectorizes. A surface
  // without alpha gets 0 in its fourth byte.
  const unsigned a = color.a;
  const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
  const unsigned own[4] = {color.b * a / 255, color.g * a / 255, color.r * a / 255, alpha ? a : 0};
  const unsigned kept[4] = {255 - a, 255 - a, 255 - a, alpha ? 255 - a : 0};
  constexpr int kRun = 64;
  alignas(16) uint16_t ownRun[kRun], keptRun[kRun];
  for (int j = 0; j < kRun; ++j) {
    ownRun[j] = static_cast<uint16_t>(own[j % 4]);
    keptRun[j] = static_cast<uint16_t>(kept[j % 4]);
  }
  const auto blend = [&](uint8_t* bytes, int count) {
    for (int j = 0; j < count; ++j) {
      bytes[j] = static_cast<uint8_t>(ownRun[j] + Div255(static_cast<uint16_t>(bytes[j] * keptRun[j])));
    }
  };
  const int rowBytes = area.w * 4;
  for (int y = area.y; y < area.y + area.h; ++y) {
    uint8_t* row = static_cast<uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch + area.x * 4;
    int i = 0;
    for (; i + kRun <= rowBytes; i += kRun) blend(row + i, kRun);
    blend(row + i, rowBytes - i);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

bool TintedCopy::Draw(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                      SDL_Color color) {
  if (!texture || !DrawsInto(renderer, surface)) return false;
  if (color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255) return false;
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0) return false;
  if (format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING) return false;
  SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
  if (SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
  if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > w || src.y + src.h > h) return false;
  // The renderer places a copy on whole pixels from (int) x, y, w, h; only a copy of the
  // picture's own size is drawn here.
  const SDL_Rect placed{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  if (placed.w != src.w || placed.h != src.h) return false;
  SDL_Rect area = placed;
  if (!Visible(renderer, surface, area)) return true;
  void* picture = nullptr;
  int pitch = 0;
  SDL_RenderFlush(renderer);  // what was drawn before lies under the copy
  if (SDL_LockTexture(texture, nullptr, &picture, &pitch) != 0) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    SDL_UnlockTexture(texture);
    return false;
  }
  // Each channel times its tint, the alpha times the alpha tint; the colour then weighs by
  // that alpha over what lies under it (each product cut to whole levels), as the renderer's
  // blend of a tinted picture does. Byte by byte over 16 pixels at a time, in 16-bit lanes the
  // compiler vectorizes: the alpha byte is taken as a level of 255 tinted by 255, which gives
  // the alpha itself; a surface without alpha gets 0 in its fourth byte.
  const bool alpha = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
  constexpr int kPixels = 16, kRun = 4 * kPixels;
  alignas(16) uint16_t tintRun[kRun], fullRun[kRun], keepMask[kRun];
  for (int j = 0; j < kRun; ++j) {
    const int c = j % 4;
    tintRun[j] = static_cast<uint16_t>(c == 0 ? color.b : c == 1 ? color.g : c == 2 ? color.r : 255);
    fullRun[j] = static_cast<uint16_t>(c == 3 ? 255 : 0);
    keepMask[j] = static_cast<uint16_t>(c == 3 && !alpha ? 0 : 255);
  }
  const unsigned alphaTint = color.a;
  const auto blend = [&](const uint8_t* from, uint8_t* to, int pixels) {
    alignas(16) uint16_t a[kRun];
    for (int i = 0; i < pixels; ++i) {
      const auto v = Div255(static_cast<uint16_t>(from[4 * i + 3] * alphaTint));
      a[4 * i] = a[4 * i + 1] = a[4 * i + 2] = a[4 * i + 3] = v;
    }
    for (int j = 0; j < 4 * pixels; ++j) {
      const auto level = static_cast<uint16_t>(from[j] | fullRun[j]);
      const uint16_t own = Div255(static_cast<uint16_t>(Div255(static_cast<uint16_t>(level * tintRun[j])) * a[j]));
      const uint16_t kept = Div255(static_cast<uint16_t>(to[j] * (255 - a[j])));
      to[j] = static_cast<uint8_t>((own + kept) & keepMask[j]);
    }
  };
  for (int y = 0; y < area.h; ++y) {
    const uint8_t* from = static_cast<const uint8_t*>(picture) + static_cast<std::ptrdiff_t>(src.y + area.y - placed.y + y) * pitch +
                          static_cast<std::ptrdiff_t>(src.x + area.x - placed.x) * 4;
    uint8_t* to = static_cast<uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(area.y + y) * surface->pitch +
                  static_cast<std::ptrdiff_t>(area.x) * 4;
    int x = 0;
    for (; x + kPixels <= area.w; x += kPixels) blend(from + 4 * x, to + 4 * x, kPixels);
    blend(from + 4 * x, to + 4 * x, area.w - x);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UnlockTexture(texture);
  return true;
}

}  // namespace fp::sdl
