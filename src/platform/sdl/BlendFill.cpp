#include "platform/sdl/BlendFill.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace fp::sdl {

bool BlendFill::Draw(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_FRect& dst, SDL_Color color) {
  if (!renderer || !surface || SDL_GetRenderTarget(renderer) != nullptr) return false;
  const Uint32 format = surface->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_XRGB8888) return false;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  if (scaleX != 1 || scaleY != 1) return false;
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer, &view);
  if (view.x != 0 || view.y != 0 || view.w != surface->w || view.h != surface->h) return false;
  SDL_Rect area{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  SDL_Rect bounds{0, 0, surface->w, surface->h};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return true;
  }
  if (!SDL_IntersectRect(&area, &bounds, &area)) return true;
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
      // under * kept / 255 (at most 255 * 255), without a division.
      const auto t = static_cast<uint16_t>(bytes[j] * keptRun[j] + 1);
      bytes[j] = static_cast<uint8_t>(ownRun[j] + static_cast<uint16_t>((t + (t >> 8)) >> 8));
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

}  // namespace fp::sdl
