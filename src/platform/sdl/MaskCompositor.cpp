#include "platform/sdl/MaskCompositor.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/sdl/Div255.h"

namespace fp::sdl {

namespace {

constexpr int kBandPixels = 16 * 1024;  // read back a few rows at a time

// Four ARGB8888 pixels, and the same bytes as eight 16-bit lanes (one byte in each, or a
// product of two).
using Pixels4 = uint32_t __attribute__((vector_size(16)));
using Lanes = uint16_t __attribute__((vector_size(16)));

// What SDL's software copies do, channel by channel, on ARGB8888 pixels (checked on every pair
// of values): MOD keeps s * d / 255; ADD adds the source's colour, scaled by its alpha
// (s * a / 255, which is s itself when a is 255), and saturates. Both keep the destination's
// alpha.
// Byte by byte: a * b / 255.
inline Pixels4 Mod(Pixels4 a, Pixels4 b) {
  const Lanes x = std::bit_cast<Lanes>(a), y = std::bit_cast<Lanes>(b);
  const Lanes even = Div255((x & 0xff) * (y & 0xff)), odd = Div255((x >> 8) * (y >> 8));
  return std::bit_cast<Pixels4>(even | odd << 8);
}
// Byte by byte: min(255, a + b).
inline Pixels4 Add(Pixels4 a, Pixels4 b) {
  const Lanes x = std::bit_cast<Lanes>(a), y = std::bit_cast<Lanes>(b);
  Lanes even = (x & 0xff) + (y & 0xff), odd = (x >> 8) + (y >> 8);
  even = (even | -(even >> 8)) & 0xff;  // a sum over 255 has bit 8 set
  odd = (odd | -(odd >> 8)) & 0xff;
  return std::bit_cast<Pixels4>(even | odd << 8);
}
// Each pixel's byte at `shift`, in all four of its bytes.
inline Pixels4 Spread(Pixels4 p, int shift) {
  const Pixels4 b = (p >> shift) & 0xff;
  return b | b << 8 | b << 16 | b << 24;
}
// Nonzero where a pixel's three colour channels are not all equal (the masks' and the
// silhouettes' draws are grey).
inline Pixels4 Odd(Pixels4 p) { return (p ^ p >> 8) & 0xffff; }
constexpr uint32_t kColour = 0x00ffffff, kTop = 0xff000000;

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
  const auto make = [&](SDL_Texture*& t, int access, int across = 0) {
    if (!t) t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, std::max(across, width_), height_);
    return t != nullptr;
  };
  if (!make(mask_, SDL_TEXTUREACCESS_TARGET) || (blending && !make(work_, SDL_TEXTUREACCESS_TARGET))) {
    Log::Error(std::string("sprite masks disabled: no render target: ") + SDL_GetError());
    Release();
    failed_ = true;
    return false;
  }
  return blending || make(staging_, SDL_TEXTUREACCESS_STREAMING, (width_ + 3) & ~3);  // (groups of four)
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
  // Whole groups of four: the staging texture's rows are that long; a band's row ends in
  // zeros past the box.
  const int width = box.w, across = (box.w + 3) & ~3;
  const int rows = std::clamp(kBandPixels / across, 1, box.h);
  band_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(across), 0);
  // Reads the current target's pixels at (x, y) + the box's, band by band, and sets each group
  // of four staged pixels to each(read, staged, odd).
  Pixels4 odd{};
  const auto fold = [&](int x, int y, auto&& each) {
    SDL_RenderSetViewport(renderer_, nullptr);
    Pixels4 seen{};
    for (int top = 0; top < box.h; top += rows) {
      const int n = std::min(rows, box.h - top);
      const SDL_Rect band{x, y + top, width, n};
      if (SDL_RenderReadPixels(renderer_, &band, SDL_PIXELFORMAT_ARGB8888, band_.data(), across * 4) != 0) return false;
      for (int r = 0; r < n; ++r) {
        Uint8* to = staged + static_cast<std::ptrdiff_t>(top + r) * pitch;
        const uint32_t* from = band_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(across);
        for (int i = 0; i < across; i += 4, to += 16) {
          Pixels4 read, was;
          std::memcpy(&read, from + i, 16);
          std::memcpy(&was, to, 16);
          const Pixels4 now = each(read, was, seen);
          std::memcpy(to, &now, 16);
        }
      }
    }
    odd |= seen;
    return true;
  };
  const auto grey = [&] { return !(odd[0] | odd[1] | odd[2] | odd[3]); };
  const auto drawShown = [&](bool shown) {
    Begin(mask_, box, shown == inside ? 0 : 255);
    drawMasks(shown != inside);
  };
  // The blending way's steps, pixel by pixel; what a staged pixel holds after each is in its
  // bytes, top first (s: shown, m: silhouette MOD s, w: m ADD hidden, x: content MOD s, whose
  // ADD onto the frame is scaled by the content's alpha).
  bool read = true;
  drawShown(true);  // . s s s
  read = fold(0, 0, [](Pixels4 shown, Pixels4, Pixels4& seen) {
    seen |= Odd(shown);
    return shown;
  });
  if (read && grey()) {  // s m m m
    Begin(mask_, box, 255);
    drawContent(true);
    read = fold(0, 0, [](Pixels4 silhouette, Pixels4 s, Pixels4& seen) {
      seen |= Odd(silhouette);
      return (Mod(silhouette, s) & kColour) | s << 24;
    });
  }
  if (read && grey()) {  // s w w w
    drawShown(false);
    read = fold(0, 0, [](Pixels4 hidden, Pixels4 sm, Pixels4& seen) {
      seen |= Odd(hidden);
      return (Add(sm, Mod(hidden, Spread(hidden, 24))) & kColour) | (sm & kTop);
    });
  }
  if (read && grey()) {  // w x x x (x scaled by the content's alpha)
    Begin(mask_, box, 0);
    drawContent(false);
    read = fold(0, 0, [](Pixels4 content, Pixels4 sw, Pixels4&) {
      return (Mod(Mod(content, Spread(sw, 24)), Spread(content, 24)) & kColour) | sw << 24;
    });
  }
  if (read && grey()) {  // the frame's new pixels
    SDL_SetRenderTarget(renderer_, frame);
    read = fold(box.x, box.y, [](Pixels4 f, Pixels4 wx, Pixels4&) {
      return (Add(Mod(f, Spread(wx, 24)), wx) & kColour) | (f & kTop);
    });
  }
  SDL_UnlockTexture(staging_);
  if (!read || !grey()) return false;
  SDL_RenderSetClipRect(renderer_, &box);
  Copy(staging_, SDL_BLENDMODE_NONE, box);
  return true;
}

}  // namespace fp::sdl
