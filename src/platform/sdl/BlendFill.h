#pragma once
// BlendFill: a colour blended over a rect of the software renderer's own surface, written
// straight into its pixels, the same pixels as the renderer's blended fill
// (SDL_RenderFillRectF in SDL_BLENDMODE_BLEND) in a loop the compiler vectorizes: each
// channel, the surface's alpha too, becomes colour * a / 255 + under * (255 - a) / 255, both
// parts cut to whole levels; a surface without alpha gets 0 in its unused byte, as SDL writes
// there. The renderer's own fill of a full-screen dim takes some 5 ms here; this one a fraction.
// The rect covers whole pixels from (int) x, y, w, h, cut to the clip rect and the surface.
// TintedCopy below does the same for a tinted picture copied at its own size.
#include <SDL_render.h>

namespace fp::sdl {

struct BlendFill {
  // Fills `dst` (render coordinates) of `surface`, which `renderer` draws into (no render
  // target texture set), blending `color`. False (nothing drawn): the renderer is to fill it
  // (another target, a viewport or render scale, a surface not of 32-bit ARGB8888 or
  // XRGB8888). Draws queued on the renderer are flushed first.
  static bool Draw(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_FRect& dst, SDL_Color color);
};

// A picture copied at its own size, tinted (colour and alpha) and blended, onto the same
// surface, straight into its pixels: the same pixels as the renderer's copy (SDL_RenderCopyExF
// unturned, unmirrored), which takes its slow path for a tinted picture (text shadows, tinted
// panels: some 5 ns a pixel here).
struct TintedCopy {
  // Copies `src` of `texture` (a streaming ARGB8888 picture in blend mode) to `dst` (render
  // coordinates; placed on whole pixels from (int) x, y, w, h, as the renderer places it),
  // tinted by `color`. False (nothing drawn): the renderer is to copy it (another target or
  // surface as for BlendFill, another picture, a copy scaled, an untinted copy: the
  // renderer's own fast path).
  static bool Draw(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                   SDL_Color color);
};

}  // namespace fp::sdl
