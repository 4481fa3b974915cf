#pragma once
// TurnedCopy: a big rotated (and scaled) copy drawn on the software renderer without the
// renderer's screen-sized temporaries. The renderer scales the picture into a surface of the
// size drawn, turns that into another of its bounding box (both alive at once: some 20 MB for
// a 1300 x 1300 picture), then blends the turned one onto the target with the tint. Here each
// target pixel of the visible part is sampled straight from the picture (bilinear: pictures in
// linear scale mode only), a band of rows at a time into a small streaming texture,
// and each band is copied 1:1 with the tint and blending, as the renderer's last step does.
// The picture lands where the renderer puts it (its rect cut to whole pixels, turned about its
// centre); its pixels differ from the renderer's by a few levels where it is sampled twice
// there, and on the edges.
#include <SDL_render.h>

#include <cstddef>

#include "platform/sdl/TextureCache.h"

namespace fp::sdl {

struct TurnedCopy {
  // A copy is drawn here when the renderer's temporaries for it would hold more than this.
  static constexpr std::size_t kFromBytes = std::size_t{2} << 20;
  static constexpr int kBandRows = 16;

  // The bytes of the two surfaces the software renderer makes to turn `dst` by `degrees`.
  static std::size_t RendererBytes(const SDL_FRect& dst, double degrees);

  // Draws `src` of the picture into `dst` (render coordinates, as SDL_RenderCopyExF takes
  // them), turned clockwise by `degrees` about its centre, mirrored by `flip`, tinted by
  // `color`, blended. False (nothing drawn): the renderer is to draw it (another renderer, a
  // render scale, a picture whose pixels cannot be read: a static texture, another format;
  // nearest scale mode).
  static bool Draw(SDL_Renderer* renderer, const TextureView& texture, const SDL_Rect& src, const SDL_FRect& dst,
                   double degrees, int flip, SDL_Color color);
};

}  // namespace fp::sdl
