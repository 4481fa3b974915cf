// A big rotated copy drawn band by band from the picture's pixels lands where the software
// renderer puts its own and differs from it by at most a few levels (a table of turns, scales,
// mirrors, tints, viewports, clips and copies partly off the target, on small and big
// pictures), and a moving one makes no temporary beyond a band.
#include "platform/sdl/TurnedCopy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/sdl/QuadPainter.h"

namespace fp::sdl::test {
namespace {

constexpr int kFrame = 240;
constexpr int kInner = 16;

// A picture as the game's are: smooth shading, a soft-edged opaque disc with a see-through
// surround, hard clear corners.
SDL_Texture* Picture(SDL_Renderer* renderer, int w, int h, SDL_ScaleMode mode) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* p = nullptr;
  int pitch = 0;
  if (!t || SDL_LockTexture(t, nullptr, &p, &pitch) != 0) return t;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(p) + y * pitch);
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
      const double r = std::sqrt(dx * dx + dy * dy);
      const double a = r < 0.3 ? 1.0 : r < 0.45 ? 1.0 - (r - 0.3) / 0.15 * 0.7 : 0.3;
      const bool corner = r > 0.62;
      const auto A = static_cast<uint32_t>(corner ? 0 : std::lround(a * 255));
      const auto R = static_cast<uint32_t>(x * 255 / std::max(1, w - 1));
      const auto G = static_cast<uint32_t>(y * 255 / std::max(1, h - 1));
      const auto B = static_cast<uint32_t>(std::lround(127.5 + 127.5 * std::sin(dx * 9) * std::cos(dy * 7)));
      row[x] = A << 24 | R << 16 | G << 8 | B;
    }
  }
  SDL_UnlockTexture(t);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, mode);
  return t;
}

class TurnedCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kFrame, kFrame, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  void PaintBackground() {
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_LockSurface(surface);
    for (int y = 0; y < kFrame; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < kFrame; ++x) {
        row[x] = 0xFF000000u | static_cast<uint32_t>(x * 255 / kFrame) << 16 | static_cast<uint32_t>(y * 255 / kFrame) << 8 |
                 static_cast<uint32_t>((x + y) * 127 / kFrame);
      }
    }
    SDL_UnlockSurface(surface);
  }
  std::vector<uint32_t> Frame() {
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> px(kFrame * kFrame);
    for (int y = 0; y < kFrame; ++y) std::memcpy(&px[y * kFrame], static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, kFrame * 4);
    return px;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

struct Case {
  const char* what;
  int w, h;           // the picture
  SDL_FRect dst;      // as SDL_RenderCopyExF takes it
  double degrees;
  int flip;
  SDL_Color tint;
  SDL_Rect viewport;  // w 0: the whole frame
  SDL_Rect clip;      // w 0: none
};

TEST_F(TurnedCopyTest, DrawsWithinAFewLevelsOfTheRenderersOwnTurnedCopy) {
  const SDL_Color white{255, 255, 255, 255};
  const Case cases[] = {
      {"small, turned a little", 40, 30, {100.3f, 90.6f, 40, 30}, 7, 0, white, {}, {}},
      {"small, enlarged", 24, 24, {60.5f, 70.25f, 90.5f, 90.5f}, 33.5, 0, white, {}, {}},
      {"big, shrunk, turned", 400, 400, {20, 30, 190, 190}, 137, 0, white, {}, {}},
      {"big, enlarged past the frame", 200, 200, {-60.7f, -40.2f, 330, 330}, 211.25, 0, white, {}, {}},
      {"quarter turn", 120, 80, {50, 60, 120, 80}, 90, 0, white, {}, {}},
      {"mirrored across", 120, 90, {40.4f, 50.8f, 150, 110}, -52, SDL_FLIP_HORIZONTAL, white, {}, {}},
      {"mirrored upright", 120, 90, {40, 50, 150, 110}, 18, SDL_FLIP_VERTICAL, white, {}, {}},
      {"tinted and faded", 160, 160, {30, 35, 170, 170}, 61, 0, {250, 120, 40, 150}, {}, {}},
      {"partly off the right and bottom", 180, 180, {150, 160, 200, 200}, 25, 0, white, {}, {}},
      {"in a shifted viewport", 150, 150, {-30.5f, 10.5f, 170, 170}, 300, 0, white, {35, 20, 180, 200}, {}},
      {"clipped", 150, 150, {30, 30, 170, 170}, 45, 0, white, {}, {40, 60, 120, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Texture* picture = Picture(renderer, c.w, c.h, SDL_ScaleModeLinear);
    ASSERT_TRUE(picture);
    const TextureView view{picture, c.w, c.h};
    const SDL_Rect src{0, 0, c.w, c.h};
    const auto draw = [&](bool ours) {
      PaintBackground();
      if (c.viewport.w > 0) SDL_RenderSetViewport(renderer, &c.viewport);
      if (c.clip.w > 0) SDL_RenderSetClipRect(renderer, &c.clip);
      SDL_SetTextureColorMod(picture, c.tint.r, c.tint.g, c.tint.b);
      SDL_SetTextureAlphaMod(picture, c.tint.a);
      if (ours) {
        EXPECT_TRUE(TurnedCopy::Draw(renderer, view, src, c.dst, c.degrees, c.flip, c.tint));
      } else {
        SDL_RenderCopyExF(renderer, picture, &src, &c.dst, c.degrees, nullptr, static_cast<SDL_RendererFlip>(c.flip));
      }
      return Frame();
    };
    const std::vector<uint32_t> theirs = draw(false), ours = draw(true);
    PaintBackground();
    const std::vector<uint32_t> bare = Frame();
    const auto off = [&](std::size_t i) {
      int d = 0;
      for (int s = 0; s < 32; s += 8) d = std::max(d, std::abs(static_cast<int>(ours[i] >> s & 255) - static_cast<int>(theirs[i] >> s & 255)));
      return d;
    };
    // Where each drew: bounds and centre of the pixels it changed.
    struct Spread {
      int x0 = kFrame, y0 = kFrame, x1 = -1, y1 = -1;
      double sx = 0, sy = 0, n = 0;
    } mine, sdl;
    int drawn = 0, over = 0, inner = 0;
    for (int y = 0; y < kFrame; ++y) {
      for (int x = 0; x < kFrame; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * kFrame + x);
        for (auto [frame, spread] : {std::pair{&ours, &mine}, std::pair{&theirs, &sdl}}) {
          if ((*frame)[i] == bare[i]) continue;
          spread->x0 = std::min(spread->x0, x), spread->x1 = std::max(spread->x1, x);
          spread->y0 = std::min(spread->y0, y), spread->y1 = std::max(spread->y1, y);
          spread->sx += x, spread->sy += y, spread->n += 1;
        }
        if (ours[i] == bare[i] && theirs[i] == bare[i]) continue;
        ++drawn;
        over += off(i) > 3;
        // Inside the picture (drawn by both all round) rather than on its edge.
        bool inside = x > 0 && y > 0 && x + 1 < kFrame && y + 1 < kFrame;
        for (int j = -1; j <= 1 && inside; ++j)
          for (int k = -1; k <= 1 && inside; ++k) {
            const std::size_t n = i + static_cast<std::size_t>(j * kFrame + k);
            inside = ours[n] != bare[n] && theirs[n] != bare[n];
          }
        if (inside) inner = std::max(inner, off(i));
      }
    }
    ASSERT_GT(sdl.n, 0);
    ASSERT_GT(mine.n, 0);
    EXPECT_NEAR(mine.x0, sdl.x0, 1);
    EXPECT_NEAR(mine.x1, sdl.x1, 1);
    EXPECT_NEAR(mine.y0, sdl.y0, 1);
    EXPECT_NEAR(mine.y1, sdl.y1, 1);
    EXPECT_NEAR(mine.sx / mine.n, sdl.sx / sdl.n, 0.3);
    EXPECT_NEAR(mine.sy / mine.n, sdl.sy / sdl.n, 0.3);
    // The renderer samples twice (scaling, then turning): inside the picture a few levels
    // apart where it is smooth, up to kInner at its own sharp alpha steps; apart by more than
    // 3 levels only on a few edge pixels one of the two draws and the other does not.
    EXPECT_LE(inner, kInner);
    EXPECT_LE(over, drawn / 10);
    SDL_DestroyTexture(picture);
  }
}

// The largest block SDL allocates while `draw` runs (SDL's own functions hooked, then put back).
struct Largest {
  static inline std::size_t most = 0;
  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
  static void* Malloc(std::size_t n) { return most = std::max(most, n), malloc_(n); }
  static void* Calloc(std::size_t k, std::size_t n) { return most = std::max(most, k * n), calloc_(k, n); }
  static void* Realloc(void* p, std::size_t n) { return most = std::max(most, n), realloc_(p, n); }
  template <class F>
  static std::size_t During(F&& draw) {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    most = 0;
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
    draw();
    SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_);
    return most;
  }
};

TEST_F(TurnedCopyTest, LeavesAPictureInNearestScaleModeToTheRenderer) {
  SDL_Texture* picture = Picture(renderer, 100, 100, SDL_ScaleModeNearest);
  ASSERT_TRUE(picture);
  const SDL_Rect src{0, 0, 100, 100};
  PaintBackground();
  const std::vector<uint32_t> before = Frame();
  EXPECT_FALSE(TurnedCopy::Draw(renderer, {picture, 100, 100}, src, {40, 40, 150, 150}, 28, 0, {255, 255, 255, 255}));
  EXPECT_EQ(Frame(), before);
  SDL_DestroyTexture(picture);
}

TEST_F(TurnedCopyTest, AMovingBigTurnedCopyMakesNoTemporaryBeyondABand) {
  SDL_Texture* picture = Picture(renderer, 600, 600, SDL_ScaleModeLinear);
  ASSERT_TRUE(picture);
  const TextureView view{picture, 600, 600, false, false, 0, 0, 0, false, 7};
  QuadPainter painter(renderer);
  const auto frames = [&](bool ours) {
    return Largest::During([&] {
      for (int frame = 0; frame < 6; ++frame) {
        PaintBackground();
        painter.BeginFrame(frame / 60.0);
        const Affine2D m = Affine2D::TRS({120, 130}, 20.0f + 3.0f * static_cast<float>(frame), {1.5f, -1.5f});
        if (ours) {
          painter.Quad(view, m, {-300, -300, 600, 600}, {}, {1, 1, 1, 0.8f});
        } else {
          const SDL_Rect src{0, 0, 600, 600};
          const SDL_FRect dst{-330, -320, 900, 900};
          SDL_RenderCopyExF(renderer, picture, &src, &dst, 20.0 + 3.0 * frame, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer);
      }
    });
  };
  // The renderer's own turn makes surfaces of the drawn size and more (the hook sees them).
  EXPECT_GT(frames(false), std::size_t{900} * 900 * 4);
  const std::size_t band = std::size_t{kFrame} * TurnedCopy::kBandRows * 4;
  EXPECT_LE(frames(true), band + 4096);
  EXPECT_EQ(painter.turnedDraws(), 6u);
  EXPECT_EQ(painter.keptCount(), 0u);
  EXPECT_EQ(painter.keptBytes(), 0u);
  SDL_DestroyTexture(picture);
}

}  // namespace
}  // namespace fp::sdl::test
