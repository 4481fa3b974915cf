// A blended fill and a tinted copy written straight into the frame's surface are the software
// renderer's own fill and copy pixel for pixel: every level under every alpha (and every
// picture pixel under a table of tints), on surfaces with and without alpha, over a table of
// rects (fractions, off the edges, clipped) and after another draw; where they cannot stand
// in for the renderer they leave the pixels to it.
#include "platform/sdl/BlendFill.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fp::sdl::test {
namespace {

// Owns a surface and the software renderer that draws into it. The renderer is only made when the
// surface exists, so a test that asserts the renderer has checked both. It can't be copied, as two
// destructors would then free the same pair.
struct Frame {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  Frame(int w, int h, Uint32 format) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Frame() {
    // The renderer goes first, as it still points at the surface it draws into.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  // Every level of every byte along a row (the unused byte of a surface without alpha too).
  void Paint() {
    // A case before may have left a clip on the same frame; the next one starts without it. The
    // pixels below are written straight into the surface, past the renderer, so earlier draws must
    // have landed by now. The tests read each round back through Pixels, which flushes, before
    // painting again.
    SDL_RenderSetClipRect(renderer, nullptr);
    for (int y = 0; y < surface->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < surface->w; ++x) {
        // Each row starts 37 levels on from the one above: row 1 begins at 37 and wraps to 0 at x
        // = 219. A row of 256 pixels holds each value once, a narrower one a part of them.
        const auto v = static_cast<uint32_t>((x + 37 * y) & 255);
        // Four different orders of the levels, so that channels mixed up in a blend show. For v =
        // 37 the pixel has alpha 218, red 37, green 127 and blue 3 (259 wrapped). As 7 is odd, v *
        // 7 still reaches every level once over 256 values.
        row[x] = (255 - v) << 24 | v << 16 | (v ^ 0x5Au) << 8 | ((v * 7) & 255);
      }
    }
  }
  std::vector<uint32_t> Pixels() {
    // Draws the renderer may still hold in its queue have to reach the surface before its memory
    // is read.
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> px(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
      // Copied row by row, since the pitch can be wider than the pixels of a row and the result is
      // packed. All four bytes are kept, so a comparison also covers alpha, or the unused byte of
      // a surface without it.
      std::memcpy(&px[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w)], static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                  static_cast<std::size_t>(surface->w) * 4);
    }
    return px;
  }
};

// The reference for BlendFill: the same rect and colour through SDL's own draw state and fill.
// Blend mode and colour are set on each call, as the case before may have left others on the
// renderer.
void RendererFill(SDL_Renderer* renderer, const SDL_FRect& dst, SDL_Color c) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer, &dst);
}

// Both keep red, green and blue in the same bits; the second has no alpha, so its top byte means
// nothing to SDL.
constexpr Uint32 kFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888};

// Two frames get the same pattern, one is filled by the renderer and one by BlendFill, and their
// whole contents are compared. That makes 2 formats x 2 colours x 256 alphas = 1024 rounds. The
// asserts stop at the first difference, which would otherwise repeat for hundreds of alphas.
TEST(BlendFillTest, EveryLevelUnderEveryAlphaIsTheRenderersBlend) {
  for (const Uint32 format : kFormats) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    Frame theirs(256, 2, format), ours(256, 2, format);
    ASSERT_TRUE(theirs.renderer && ours.renderer);
    for (const SDL_Color colour : {SDL_Color{255, 0, 128, 0}, SDL_Color{13, 200, 77, 0}}) {
      for (int a = 0; a < 256; ++a) {
        // The 0 alpha in the colour list is only a place to fill; the loop gives the real one.
        const SDL_Color c{colour.r, colour.g, colour.b, static_cast<Uint8>(a)};
        // Painted again for every alpha, because a fill blends over what is there and would
        // otherwise build on the last result.
        theirs.Paint();
        ours.Paint();
        RendererFill(theirs.renderer, {0, 0, 256, 2}, c);
        // Draw has to answer true for alpha 0 as well, where the blend leaves the colours as they
        // were.
        ASSERT_TRUE(BlendFill::Draw(ours.renderer, ours.surface, {0, 0, 256, 2}, c));
        ASSERT_EQ(ours.Pixels(), theirs.Pixels()) << "alpha " << a << ", colour " << int{c.r} << "," << int{c.g} << "," << int{c.b};
      }
    }
  }
}

TEST(BlendFillTest, CoversThePixelsTheRenderersFillCovers) {
  struct Case {
    const char* what;
    SDL_FRect dst;
    SDL_Rect clip;  // w 0: none
    bool drawnBefore;
  };
  const Case cases[] = {
      {"the whole frame", {0, 0, 97, 61}, {}, false},
      {"fractions", {10.7f, 3.2f, 40.9f, 20.5f}, {}, false},
      {"off the top left, fractions", {-5.6f, -0.4f, 30.3f, 12.8f}, {}, false},
      {"past the right and bottom", {80.5f, 50.5f, 40, 40}, {}, false},
      {"wholly outside", {100, 70, 10, 10}, {}, false},
      {"clipped", {5, 5, 80, 50}, {20, 10, 33, 17}, false},
      {"clip beside the rect", {5, 5, 10, 10}, {40, 40, 10, 10}, false},
      {"over a fill drawn just before", {7.5f, 9, 60, 30}, {}, true},
  };
  for (const Uint32 format : kFormats) {
    Frame theirs(97, 61, format), ours(97, 61, format);
    ASSERT_TRUE(theirs.renderer && ours.renderer);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " " + SDL_GetPixelFormatName(format));
      for (Frame* f : {&theirs, &ours}) {
        f->Paint();
        // An opaque fill through the renderer with no read back before Draw, so one still waiting
        // in the queue has to land under the blended fill, not over it. It ends at x = 50 while
        // the case's rect runs from 7.5 to 67.5, so the blend crosses from the flat colour onto
        // the painted pattern.
        if (c.drawnBefore) {
          SDL_SetRenderDrawBlendMode(f->renderer, SDL_BLENDMODE_NONE);
          SDL_SetRenderDrawColor(f->renderer, 20, 40, 60, 255);
          const SDL_FRect under{0, 0, 50, 40};
          SDL_RenderFillRectF(f->renderer, &under);
        }
        if (c.clip.w > 0) SDL_RenderSetClipRect(f->renderer, &c.clip);
      }
      const SDL_Color colour{250, 120, 40, 150};
      RendererFill(theirs.renderer, c.dst, colour);
      // True is expected even where no pixel is touched, as for the rect wholly outside or beside
      // the clip: nothing to draw counts as done, not as left to the renderer.
      ASSERT_TRUE(BlendFill::Draw(ours.renderer, ours.surface, c.dst, colour));
      EXPECT_EQ(ours.Pixels(), theirs.Pixels());
    }
  }
}

// Each case changes one thing from a plain frame. Draw must answer false and leave the surface
// untouched, so that a caller can still hand the same fill to the renderer.
TEST(BlendFillTest, LeavesToTheRendererWhatItCannotDrawTheSame) {
  struct Case {
    const char* what;
    Uint32 format;
    SDL_Rect viewport;  // w 0: the whole frame
    float scale;
    bool target;        // a target texture set
  };
  const Case cases[] = {
      {"another format", SDL_PIXELFORMAT_ABGR8888, {}, 1, false},
      {"a viewport", SDL_PIXELFORMAT_ARGB8888, {4, 3, 40, 30}, 1, false},
      {"a render scale", SDL_PIXELFORMAT_ARGB8888, {}, 2, false},
      {"a target texture", SDL_PIXELFORMAT_ARGB8888, {}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame f(64, 48, c.format);
    ASSERT_TRUE(f.renderer);
    f.Paint();
    // Taken before the viewport, scale or target is set, so the comparison below also shows that
    // setting them changed no pixel.
    const std::vector<uint32_t> before = f.Pixels();
    if (c.viewport.w > 0) SDL_RenderSetViewport(f.renderer, &c.viewport);
    SDL_RenderSetScale(f.renderer, c.scale, c.scale);
    SDL_Texture* target = c.target ? SDL_CreateTexture(f.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 16, 16) : nullptr;
    if (c.target) {
      ASSERT_TRUE(target);
      SDL_SetRenderTarget(f.renderer, target);
    }
    EXPECT_FALSE(BlendFill::Draw(f.renderer, f.surface, {0, 0, 30, 20}, {9, 8, 7, 100}));
    // Back to the frame's own surface before the pixels are read and before the target texture is
    // destroyed.
    SDL_SetRenderTarget(f.renderer, nullptr);
    EXPECT_EQ(f.Pixels(), before);
    if (target) SDL_DestroyTexture(target);
  }
  // With no surface to write into, the answer is false even for a renderer that is otherwise
  // plain.
  Frame f(8, 8, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_FALSE(BlendFill::Draw(f.renderer, nullptr, {0, 0, 8, 8}, {9, 8, 7, 100}));
}

// A streaming picture holding every colour level under every alpha (x: level, y: alpha).
SDL_Texture* EveryPixel(SDL_Renderer* renderer, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* p = nullptr;
  int pitch = 0;
  // Null when the texture can't be made, which the tests assert against.
  if (!t || SDL_LockTexture(t, nullptr, &p, &pitch) != 0) return t;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(p) + y * pitch);
    for (int x = 0; x < w; ++x) {
      // Alpha is spread over the height, from 0 in the first row to 255 in the last: with h = 256
      // it is y itself, with h = 30 row 1 gets 255 / 29 = 8. The max keeps a picture one row high
      // from dividing by zero.
      const auto v = static_cast<uint32_t>(x & 255), a = static_cast<uint32_t>((y * 255 / std::max(1, h - 1)) & 255);
      row[x] = a << 24 | v << 16 | (255 - v) << 8 | ((v * 7) & 255);
    }
  }
  SDL_UnlockTexture(t);
  // TintedCopy takes a picture only in this blend mode; its refusal test switches to another and
  // expects false.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// The reference for TintedCopy. Here the tint is stored on the texture as colour and alpha mods,
// while TintedCopy gets it as an argument and its texture's mods are never set by the tests. Angle
// 0 and no flip make this a plain copy.
void RendererCopy(SDL_Renderer* renderer, SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c) {
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  SDL_RenderCopyExF(renderer, t, &src, &dst, 0.0, nullptr, SDL_FLIP_NONE);
}

TEST(TintedCopyTest, EveryPictureLevelUnderEveryTintIsTheRenderersBlend) {
  // Black, an alpha-only tint, one channel a single step below white, and alphas 0 and 254 sit at
  // the edges of the arithmetic. Opaque white is missing because Draw refuses it, as the last test
  // checks.
  const SDL_Color tints[] = {{0, 0, 0, 153}, {46, 59, 107, 255}, {255, 255, 255, 89}, {255, 254, 255, 255},
                             {1, 128, 254, 0}, {200, 13, 77, 254}};
  for (const Uint32 format : kFormats) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    Frame theirs(256, 256, format), ours(256, 256, format);
    ASSERT_TRUE(theirs.renderer && ours.renderer);
    // A texture belongs to the renderer that made it, so each side needs its own picture of the
    // same pixels.
    SDL_Texture* a = EveryPixel(theirs.renderer, 256, 256);
    SDL_Texture* b = EveryPixel(ours.renderer, 256, 256);
    ASSERT_TRUE(a && b);
    for (const SDL_Color c : tints) {
      SCOPED_TRACE(::testing::Message() << "tint " << int{c.r} << "," << int{c.g} << "," << int{c.b} << "," << int{c.a});
      theirs.Paint();
      ours.Paint();
      RendererCopy(theirs.renderer, a, {0, 0, 256, 256}, {0, 0, 256, 256}, c);
      ASSERT_TRUE(TintedCopy::Draw(ours.renderer, ours.surface, b, {0, 0, 256, 256}, {0, 0, 256, 256}, c));
      ASSERT_EQ(ours.Pixels(), theirs.Pixels());
    }
    // Destroyed while the frames still live: destroying a renderer frees its textures too, and
    // these handles would then be stale.
    SDL_DestroyTexture(a);
    SDL_DestroyTexture(b);
  }
}

TEST(TintedCopyTest, LandsWhereTheRenderersCopyLands) {
  struct Case {
    const char* what;
    SDL_Rect src;
    // A size that differs from src by a fraction still counts as unscaled: 40.6 x 30.2 for a 40 x
    // 30 picture must be drawn, while 30 for 20 is refused in the next test.
    SDL_FRect dst;
    SDL_Rect clip;  // w 0: none
  };
  const Case cases[] = {
      {"whole picture, fractions", {0, 0, 40, 30}, {10.5f, 3.7f, 40.6f, 30.2f}, {}},
      {"part of the picture", {5, 7, 20, 11}, {30.2f, 20.9f, 20, 11}, {}},
      {"off the top left", {0, 0, 40, 30}, {-12.5f, -0.4f, 40, 30}, {}},
      {"past the right and bottom", {0, 0, 40, 30}, {80.5f, 50.5f, 40, 30}, {}},
      {"clipped", {0, 0, 40, 30}, {20, 15, 40, 30}, {25, 18, 21, 9}},
      {"clip beside the copy", {0, 0, 10, 10}, {2, 2, 10, 10}, {60, 40, 10, 10}},
  };
  for (const Uint32 format : kFormats) {
    Frame theirs(97, 61, format), ours(97, 61, format);
    ASSERT_TRUE(theirs.renderer && ours.renderer);
    SDL_Texture* a = EveryPixel(theirs.renderer, 40, 30);
    SDL_Texture* b = EveryPixel(ours.renderer, 40, 30);
    ASSERT_TRUE(a && b);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " " + SDL_GetPixelFormatName(format));
      for (Frame* f : {&theirs, &ours}) {
        f->Paint();
        RendererFill(f->renderer, {3, 4, 50, 40}, {20, 40, 60, 200});  // drawn before, under the copy
        // Set after the fill, so the clip limits the copy alone and the ground under it is whole.
        if (c.clip.w > 0) SDL_RenderSetClipRect(f->renderer, &c.clip);
      }
      const SDL_Color tint{200, 150, 90, 153};
      RendererCopy(theirs.renderer, a, c.src, c.dst, tint);
      ASSERT_TRUE(TintedCopy::Draw(ours.renderer, ours.surface, b, c.src, c.dst, tint));
      EXPECT_EQ(ours.Pixels(), theirs.Pixels());
    }
    SDL_DestroyTexture(a);
    SDL_DestroyTexture(b);
  }
}

TEST(TintedCopyTest, LeavesToTheRendererWhatItCannotDrawTheSame) {
  Frame f(64, 48, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(f.renderer);
  SDL_Texture* picture = EveryPixel(f.renderer, 20, 10);
  SDL_Texture* still = SDL_CreateTexture(f.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 20, 10);
  SDL_Texture* other = SDL_CreateTexture(f.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, 20, 10);
  ASSERT_TRUE(picture && still && other);
  // Given the accepted blend mode, so that only the static access or the format is left as a
  // ground for refusing them. Their pixels are never filled, as none should be drawn.
  SDL_SetTextureBlendMode(still, SDL_BLENDMODE_BLEND);
  SDL_SetTextureBlendMode(other, SDL_BLENDMODE_BLEND);
  const SDL_Color tint{0, 0, 0, 153};
  struct Case {
    const char* what;
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Color tint;
  };
  const Case cases[] = {
      {"scaled", picture, {0, 0, 20, 10}, {0, 0, 30, 10}, tint},
      {"untinted (the renderer's fast path)", picture, {0, 0, 20, 10}, {0, 0, 20, 10}, {255, 255, 255, 255}},
      {"a rect past the picture", picture, {5, 0, 20, 10}, {0, 0, 20, 10}, tint},
      {"a static picture", still, {0, 0, 20, 10}, {0, 0, 20, 10}, tint},
      {"another format", other, {0, 0, 20, 10}, {0, 0, 20, 10}, tint},
  };
  f.Paint();
  // Taken once for all cases, since no refused copy may change a pixel.
  const std::vector<uint32_t> before = f.Pixels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(TintedCopy::Draw(f.renderer, f.surface, c.texture, c.src, c.dst, c.tint));
    EXPECT_EQ(f.Pixels(), before);
  }
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_ADD);
  EXPECT_FALSE(TintedCopy::Draw(f.renderer, f.surface, picture, {0, 0, 20, 10}, {0, 0, 20, 10}, tint)) << "another blend mode";
  // Put back so that the scale is the only thing wrong in the next call.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  SDL_RenderSetScale(f.renderer, 2, 2);
  EXPECT_FALSE(TintedCopy::Draw(f.renderer, f.surface, picture, {0, 0, 20, 10}, {0, 0, 20, 10}, tint)) << "a render scale";
  // Covers both calls above. The scale still set doesn't matter, as Pixels reads the surface's
  // memory directly.
  EXPECT_EQ(f.Pixels(), before);
  SDL_DestroyTexture(picture);
  SDL_DestroyTexture(still);
  SDL_DestroyTexture(other);
}

}  // namespace
}  // namespace fp::sdl::test
