#include "platform/sdl/MaskCompositor.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Log.h"

namespace fp::sdl {

MaskCompositor::~MaskCompositor() { Release(); }

void MaskCompositor::Release() {
  for (SDL_Texture** t : {&mask_, &work_}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
  width_ = height_ = 0;
}

bool MaskCompositor::Ensure(int width, int height, int frameWidth, int frameHeight) {
  if (failed_) return false;
  if (width <= width_ && height <= height_ && mask_) return true;
  // Grown to the largest masked area seen so far, never shrunk: the pool is made once a scene.
  auto grow = [](int need, int had, int most) { return need <= had ? had : std::max(need, std::min(most, had + had / 4)); };
  const int w = grow(width, width_, frameWidth), h = grow(height, height_, frameHeight);
  Release();
  for (SDL_Texture** t : {&mask_, &work_}) {
    *t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!*t) {
      Log::Error(std::string("sprite masks disabled: no render target: ") + SDL_GetError());
      Release();
      failed_ = true;
      return false;
    }
  }
  width_ = w;
  height_ = h;
  ++poolsMade_;
  return true;
}

void MaskCompositor::Begin(SDL_Texture* target, const SDL_Rect& box, Uint8 clear) {
  SDL_SetRenderTarget(renderer_, target);
  // The buffer's top-left corner is the box's: the group draws in frame coordinates, shifted.
  const SDL_Rect shifted{-box.x, -box.y, box.x + width_, box.y + height_};
  SDL_RenderSetViewport(renderer_, &shifted);
  SDL_RenderSetClipRect(renderer_, &box);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear, clear, clear, 255);
  SDL_RenderFillRect(renderer_, &box);
}

void MaskCompositor::Copy(SDL_Texture* source, SDL_BlendMode mode, const SDL_Rect& box) {
  SDL_SetTextureBlendMode(source, mode);
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  const SDL_Rect area{0, 0, box.w, box.h};
  SDL_RenderCopy(renderer_, source, &area, &box);
}

bool MaskCompositor::Composite(SDL_Texture* frame, int width, int height, const SDL_Rect& box, bool inside,
                               const std::function<void(bool)>& drawMasks, const std::function<void(bool)>& drawContent) {
  if (box.w <= 0 || box.h <= 0) return true;
  if (!Ensure(box.w, box.h, width, height)) return false;
  // Where the group shows (m inside the masks, 1 - m outside them), or where it does not.
  const auto drawShown = [&](bool shown) {
    Begin(mask_, box, shown == inside ? 0 : 255);
    drawMasks(shown != inside);
  };

  // Over white, a black silhouette leaves 1 - A; (1 - A) * m + (1 - m) = 1 - A * m. The frame
  // is multiplied by it (setting the frame as target gives it its whole viewport back).
  drawShown(true);
  Begin(work_, box, 255);
  drawContent(true);
  Copy(mask_, SDL_BLENDMODE_MOD, box);
  drawShown(false);
  SDL_SetRenderTarget(renderer_, work_);
  const SDL_Rect shifted{-box.x, -box.y, box.x + width_, box.y + height_};
  SDL_RenderSetViewport(renderer_, &shifted);
  SDL_RenderSetClipRect(renderer_, &box);
  Copy(mask_, SDL_BLENDMODE_ADD, box);
  SDL_SetRenderTarget(renderer_, frame);
  SDL_RenderSetClipRect(renderer_, &box);
  Copy(work_, SDL_BLENDMODE_MOD, box);

  // Over opaque black, blending leaves the premultiplied colour; scaled by coverage, it is
  // added to the frame.
  drawShown(true);
  Begin(work_, box, 0);
  drawContent(false);
  Copy(mask_, SDL_BLENDMODE_MOD, box);
  SDL_SetRenderTarget(renderer_, frame);
  SDL_RenderSetClipRect(renderer_, &box);
  Copy(work_, SDL_BLENDMODE_ADD, box);
  SDL_RenderSetClipRect(renderer_, nullptr);
  return true;
}

}  // namespace fp::sdl
