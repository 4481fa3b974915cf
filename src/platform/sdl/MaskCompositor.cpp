#include "platform/sdl/MaskCompositor.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/engine/Log.h"

namespace fp::sdl {

namespace {

constexpr int kBandPixels = 16 * 1024;  // read back a few rows at a time

// Whether a pixel's three colour channels are equal (the masks' and silhouettes' draws are grey).
inline uint32_t Odd(uint32_t p) { return (p ^ (p >> 8)) & 0xffff; }

inline uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xff; }

// What SDL's software copies do, channel by channel, on ARGB8888 pixels (checked on every pair
// of values): MOD keeps d * s / 255; ADD adds the source's colour, scaled by its alpha first
// when that is not opaque, and saturates. Both keep the destination's alpha.
inline uint32_t Mod(uint32_t s, uint32_t d) { return s * d / 255; }
inline uint32_t AddOnto(uint32_t s, uint32_t alpha, uint32_t d) {
  if (alpha < 255) s = s * alpha / 255;
  return std::min<uint32_t>(255, s + d);
}

}  // namespace

MaskCompositor::MaskCompositor(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

MaskCompositor::~MaskCompositor() { Release(); }

void MaskCompositor::Release() {
  for (SDL_Texture** t : {&mask_, &work_, &staging_}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
  width_ = height_ = 0;
}

bool MaskCompositor::Ensure(int width, int height, int frameWidth, int frameHeight, bool blending) {
  if (failed_) return false;
  if (width > width_ || height > height_ || !mask_) {
    // Grown to the largest masked area seen so far, never shrunk: the pool is made once a scene.
    auto grow = [](int need, int had, int most) { return need <= had ? had : std::max(need, std::min(most, had + had / 4)); };
    const int w = grow(width, width_, frameWidth), h = grow(height, height_, frameHeight);
    Release();
    width_ = w;
    height_ = h;
    ++poolsMade_;
  }
  const auto make = [&](SDL_Texture*& t, int access) {
    if (!t) t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, width_, height_);
    return t != nullptr;
  };
  if (!make(mask_, SDL_TEXTUREACCESS_TARGET) || (blending && !make(work_, SDL_TEXTUREACCESS_TARGET))) {
    Log::Error(std::string("sprite masks disabled: no render target: ") + SDL_GetError());
    Release();
    failed_ = true;
    return false;
  }
  return blending || make(staging_, SDL_TEXTUREACCESS_STREAMING);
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

bool MaskCompositor::Composite(SDL_Texture* frame, uint32_t frameFormat, int width, int height, const SDL_Rect& box,
                               bool inside, const std::function<void(bool)>& drawMasks,
                               const std::function<void(bool)>& drawContent) {
  if (box.w <= 0 || box.h <= 0) return true;
  uint32_t format = frameFormat;
  if (frame && SDL_QueryTexture(frame, &format, nullptr, nullptr, nullptr) != 0) format = 0;
  // Read back as ARGB8888 and copied onto the frame whole, the colour lands unchanged (and an
  // XRGB8888 frame's unused byte is cleared, as SDL's MOD and ADD copies clear it).
  const bool inMemory = software_ && inMemory_ && (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888);
  if (inMemory && Ensure(box.w, box.h, width, height, false) && InMemory(frame, box, inside, drawMasks, drawContent)) {
    ++composedInMemory_;
  } else {
    // (In memory, a draw that was not grey leaves the frame untouched: it is composed this way.)
    if (!Ensure(box.w, box.h, width, height, true)) return false;
    ByBlending(frame, box, inside, drawMasks, drawContent);
    ++composedByBlending_;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  return true;
}

void MaskCompositor::ByBlending(SDL_Texture* frame, const SDL_Rect& box, bool inside,
                                const std::function<void(bool)>& drawMasks,
                                const std::function<void(bool)>& drawContent) {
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
}

bool MaskCompositor::InMemory(SDL_Texture* frame, const SDL_Rect& box, bool inside,
                              const std::function<void(bool)>& drawMasks,
                              const std::function<void(bool)>& drawContent) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(staging_, nullptr, &pixels, &pitch) != 0) return false;
  Uint8* const staged = static_cast<Uint8*>(pixels);
  const int rows = std::clamp(kBandPixels / box.w, 1, box.h);
  band_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(box.w));
  // Reads the current target's pixels at (x, y) + the box's, band by band, and sets each staged
  // pixel to each(read, staged).
  const auto fold = [&](int x, int y, auto&& each) {
    SDL_RenderSetViewport(renderer_, nullptr);
    for (int top = 0; top < box.h; top += rows) {
      const int n = std::min(rows, box.h - top);
      const SDL_Rect band{x, y + top, box.w, n};
      if (SDL_RenderReadPixels(renderer_, &band, SDL_PIXELFORMAT_ARGB8888, band_.data(), box.w * 4) != 0) return false;
      for (int r = 0; r < n; ++r) {
        uint32_t* to = reinterpret_cast<uint32_t*>(staged + static_cast<std::ptrdiff_t>(top + r) * pitch);
        const uint32_t* from = band_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(box.w);
        for (int i = 0; i < box.w; ++i) to[i] = each(from[i], to[i]);
      }
    }
    return true;
  };
  const auto drawShown = [&](bool shown) {
    Begin(mask_, box, shown == inside ? 0 : 255);
    drawMasks(shown != inside);
  };
  // The blending way's steps, pixel by pixel, with what they keep:
  //   work = silhouette MOD shown, work ADD= hidden, frame MOD= work   (s: shown, w: work)
  //   work = content MOD shown, frame ADD= work                       (x: that work)
  uint32_t odd = 0;
  bool read = true;
  drawShown(true);
  read = read && fold(0, 0, [&](uint32_t s, uint32_t) {
    odd |= Odd(s);
    return s & 0xff;
  });
  if (read && !odd) {
    Begin(mask_, box, 255);
    drawContent(true);
    read = fold(0, 0, [&](uint32_t silhouette, uint32_t s) {
      odd |= Odd(silhouette);
      return s | Mod(silhouette & 0xff, s) << 8;
    });
  }
  if (read && !odd) {
    drawShown(false);
    read = fold(0, 0, [&](uint32_t hidden, uint32_t sw) {
      odd |= Odd(hidden);
      return (sw & 0xff) | AddOnto(hidden & 0xff, hidden >> 24, Channel(sw, 8)) << 8;
    });
  }
  if (read && !odd) {
    Begin(mask_, box, 0);
    drawContent(false);
    read = fold(0, 0, [&](uint32_t content, uint32_t sw) {
      const uint32_t s = sw & 0xff, alpha = content >> 24;
      const auto x = [&](int shift) { return AddOnto(Mod(Channel(content, shift), s), alpha, 0) << shift; };
      return (sw & 0xff00) << 16 | x(16) | x(8) | x(0);
    });
  }
  if (read && !odd) {
    SDL_SetRenderTarget(renderer_, frame);
    read = fold(box.x, box.y, [&](uint32_t f, uint32_t wx) {
      const uint32_t w = wx >> 24;
      const auto c = [&](int shift) { return std::min<uint32_t>(255, Mod(Channel(f, shift), w) + Channel(wx, shift)) << shift; };
      return (f & 0xff000000) | c(16) | c(8) | c(0);
    });
  }
  SDL_UnlockTexture(staging_);
  if (!read || odd) return false;
  SDL_RenderSetClipRect(renderer_, &box);
  Copy(staging_, SDL_BLENDMODE_NONE, box);
  return true;
}

}  // namespace fp::sdl
