// On the software renderer a quad of a solid picture (one opaque colour throughout) is drawn as
// a fill: the pixels must be exactly those of the stretched picture, whatever the tint, the
// placement (fractional edges, reaching past the frame) or the clip. A rotated copy drawn from
// a kept one must give exactly the renderer's own pixels, and a changed picture never its old
// copy.
#include "platform/sdl/QuadPainter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/AssetSource.h"
#include "platform/sdl/TextureCache.h"

namespace fp::sdl::test {
namespace {

// The frame is a square of this many pixels, and every captured frame is indexed as y * kSize + x.
constexpr int kSize = 96;

// The texture cache needs an asset source, but the tests hand it their own textures. This one
// finds nothing, so no result rests on a picture file.
class NoPictures final : public AssetSource {
 public:
  std::optional<PictureInfo> FindPicture(std::string_view) const override { return std::nullopt; }
  std::shared_ptr<Texture2D> RasterizePicture(std::string_view, float) const override { return nullptr; }
  std::optional<SoundInfo> FindSound(std::string_view) const override { return std::nullopt; }
  PcmSound SynthesizeSound(std::string_view) const override { return {}; }
};

// A picture of every alpha, with clear columns and opaque ones among them.
std::shared_ptr<Texture2D> Varied(int width, int height, int seed) {
  auto t = std::make_shared<Texture2D>();
  t->width = width;
  t->height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The first 4 columns are clear and the last 6 opaque. Between them alpha runs with the
      // position: at x = 4, y = 0 it is 148 with seed 0 and 249 with seed 101. The seed moves red
      // and alpha and leaves green and blue as they are.
      const int alpha = x < 4 ? 0 : x >= width - 6 ? 255 : (x * 37 + y * 91 + seed) % 256;
      t->rgba.insert(t->rgba.end(), {static_cast<uint8_t>(x * 7 + seed), static_cast<uint8_t>(y * 11), static_cast<uint8_t>((x * y * 5) % 256),
                                     static_cast<uint8_t>(alpha)});
    }
  }
  return t;
}

std::shared_ptr<Texture2D> Uniform(int size, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  auto t = std::make_shared<Texture2D>();
  t->width = t->height = size;
  for (int i = 0; i < size * size; ++i) t->rgba.insert(t->rgba.end(), {r, g, b, a});
  return t;
}

class QuadPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // At 32 bits a pixel is one uint32_t, so frames can be copied and compared as whole words.
    surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    // The software renderer draws straight into the surface, which is how the tests read a frame
    // back.
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    cache = std::make_unique<TextureCache>(renderer, pictures);
  }
  void TearDown() override {
    // The order matters: the cache goes while the renderer its textures belong to still exists,
    // and the surface goes last because the renderer draws into it. The null checks are for a
    // SetUp that stopped early, since TearDown runs even then.
    cache.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  // A background of every shade, so each blend of the quad over it is seen.
  void PaintBackground() {
    // Without blending each point replaces what was there, so every drawing starts from the same
    // background and nothing of the last quad is left.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        // Red and green run over the full range across the frame: x = 0 gives 0 and x = 95 gives
        // 255.
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(x * 255 / (kSize - 1)), static_cast<Uint8>(y * 255 / (kSize - 1)),
                               static_cast<Uint8>((x * 7 + y * 13) % 256), static_cast<Uint8>((x * 3 + y) % 256));
        SDL_RenderDrawPoint(renderer, x, y);
      }
    }
  }

  // The frame after drawing `view` as one quad over the background.
  std::vector<uint32_t> Drawn(const TextureView& view, const Affine2D& m, const Rect& local, Color tint, const SDL_Rect* clip) {
    PaintBackground();
    // Set after the background is painted, so that the clip limits the quad alone, and lifted
    // again below so that the next background covers the whole frame.
    SDL_RenderSetClipRect(renderer, clip);
    QuadPainter painter(renderer);
    painter.Quad(view, m, local, {}, tint);
    SDL_RenderSetClipRect(renderer, nullptr);
    // SDL queues its drawing commands. Until they are flushed, the surface may not hold the quad
    // yet.
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> px(kSize * kSize);
    // Rows are copied one at a time because the surface's pitch may be more than the 384 bytes of
    // a row's pixels.
    for (int y = 0; y < kSize; ++y) std::memcpy(&px[y * kSize], static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, kSize * 4);
    return px;
  }

  // A rotated quad of `view` as a case places it: centred on `at`, its picture's pixels
  // `scale` frame pixels each, turned by `degrees`, mirrored or not.
  struct Turn {
    float degrees = 0;
    float scale = 1;
    bool mirrored = false;
    Vector2 at;
    Color tint{1, 1, 1, 1};
    SDL_Rect viewport{};  // shifted as a mask group's buffer is (w 0: the whole frame)
    bool clipped = false;
  };
  // The frame after drawing the quad with `painter` over the background, on a frame at `now`.
  std::vector<uint32_t> DrawnTurned(QuadPainter& painter, double now, const TextureView& view, const Turn& t) {
    // The viewport is lifted first, so that the background fills the whole frame even after a
    // shifted case.
    SDL_RenderSetViewport(renderer, nullptr);
    PaintBackground();
    // The painter is told the time by the caller, so a test can let seconds pass without waiting
    // for them.
    painter.BeginFrame(now);
    if (t.viewport.w > 0) SDL_RenderSetViewport(renderer, &t.viewport);
    // SDL takes the clip relative to the viewport, hence the viewport is set first. With a
    // viewport at -13, -7 this clip starts at 7, 7 on the frame.
    const SDL_Rect clip{20, 14, 51, 60};
    SDL_RenderSetClipRect(renderer, t.clipped ? &clip : nullptr);
    // The sign of the y scale alone sets a mirrored copy apart; the angle, size and centre are the
    // same for both.
    const Affine2D m = Affine2D::TRS(t.at, t.degrees, {t.scale, t.mirrored ? t.scale : -t.scale});
    const float w = static_cast<float>(view.width), h = static_cast<float>(view.height);
    // The rectangle is centred on the origin, so the quad turns about its own middle and that
    // middle lands on the case's point. At a scale of 1.6 a picture of 37x23 covers 59.2x36.8
    // pixels before it is turned.
    painter.Quad(view, m, {-w / 2, -h / 2, w, h}, {}, t.tint);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> px(kSize * kSize);
    for (int y = 0; y < kSize; ++y) std::memcpy(&px[y * kSize], static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, kSize * 4);
    return px;
  }

  NoPictures pictures;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextureCache> cache;
};

TEST_F(QuadPainterTest, OnlyAPictureOfOneOpaqueColourIsSolid) {
  const auto white = Uniform(8, 255, 255, 255, 255);
  const auto clear = Uniform(8, 255, 255, 255, 128);
  auto spotted = Uniform(8, 40, 90, 200, 255);
  // Changes the green of texel 27, at column 3 of row 3, from 90 to 91: the smallest difference
  // there can be, and away from the corners and edges, where a check of a few samples would miss
  // it.
  spotted->rgba[4 * 27 + 1] = 91;
  const TextureView w = cache->ForSprite(Sprite::FromTexture(white, 8));
  EXPECT_TRUE(w.solid);
  EXPECT_EQ(w.solidR, 255);
  const TextureView s = cache->ForSprite(Sprite::FromTexture(spotted, 8));
  EXPECT_FALSE(s.solid) << "one pixel differs";
  EXPECT_TRUE(s.opaque);
  // This picture is one colour throughout, but with an alpha of 128, so being uniform is not
  // enough to be solid.
  EXPECT_FALSE(cache->ForSprite(Sprite::FromTexture(clear, 8)).solid) << "translucent";
}

TEST_F(QuadPainterTest, ASolidPictureFillsExactlyTheStretchedPicturesPixels) {
  struct Case {
    const char* what;
    std::shared_ptr<Texture2D> picture;
    Affine2D m;
    Rect local;
    Color tint;
    bool clipped;
  };
  // None of the three placements turns the quad, and their edges fall between pixels. Here a
  // rectangle of 20x30 at the origin spans 5.5 to 79.5 across and 7.25 to 76.25 down.
  const Affine2D stretch{3.7f, 0, 0, 2.3f, 5.5f, 7.25f};
  // Both scales are negative, so a rectangle of 30x20 runs backwards from 90.4 to 27.4 across and
  // from 80.6 to 14.6 down.
  const Affine2D mirrored{-2.1f, 0, 0, -3.3f, 90.4f, 80.6f};
  // A rectangle of 10x10 spans -20.3 to 99.7 across and -9.9 to 110.1 down, past all four sides of
  // the frame.
  const Affine2D past{12, 0, 0, 12, -20.3f, -9.9f};
  const Case cases[] = {
      {"a faint dark dim", Uniform(4, 255, 255, 255, 255), stretch, {0, 0, 20, 30}, {0.1f, 0.05f, 0.15f, 15.0f / 255}, false},
      {"a half tint of a coloured square", Uniform(4, 200, 120, 30, 255), stretch, {1.2f, 0.6f, 17.3f, 25.1f}, {0.7f, 0.55f, 1, 0.5f}, false},
      {"opaque: a copy", Uniform(16, 10, 220, 90, 255), mirrored, {0, 0, 30, 20}, {1, 1, 1, 1}, false},
      {"opaque tinted", Uniform(2, 200, 120, 30, 255), stretch, {0.4f, 0.4f, 11, 9}, {0.7f, 0.55f, 0.35f, 1}, false},
      {"reaching past the frame", Uniform(4, 255, 255, 255, 255), past, {0, 0, 10, 10}, {0.2f, 0.8f, 0.4f, 0.7f}, false},
      {"clipped", Uniform(4, 255, 255, 255, 255), stretch, {0, 0, 20, 30}, {0.08f, 0.04f, 0.16f, 0.45f}, true},
      {"under a pixel wide", Uniform(4, 255, 255, 255, 255), stretch, {3, 3, 0.2f, 10}, {1, 0, 0, 0.9f}, false},
  };
  const SDL_Rect clip{13, 21, 40, 33};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextureView solid = cache->ForSprite(Sprite::FromTexture(c.picture, 4));
    ASSERT_TRUE(solid.solid);
    // The same texture with the flag cleared is drawn as a stretched picture, which gives the
    // pixels the fill has to match.
    TextureView stretched = solid;
    stretched.solid = false;
    const std::vector<uint32_t> filled = Drawn(solid, c.m, c.local, c.tint, c.clipped ? &clip : nullptr);
    const std::vector<uint32_t> blitted = Drawn(stretched, c.m, c.local, c.tint, c.clipped ? &clip : nullptr);
    int differ = 0;
    for (std::size_t i = 0; i < filled.size(); ++i) differ += filled[i] != blitted[i];
    EXPECT_EQ(differ, 0);
    PaintBackground();
    SDL_RenderFlush(renderer);
    // Two frames that both miss the quad would also be equal, so the filled frame is compared with
    // the bare background too.
    int touched = 0;
    for (int y = 0; y < kSize; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < kSize; ++x) touched += row[x] != filled[y * kSize + x];
    }
    // That case is 0.2 * 3.7 = 0.74 pixels wide, so it may rightly cover no pixel at all. Its two
    // drawings still have to agree.
    if (std::string_view(c.what) != "under a pixel wide") {
      EXPECT_GT(touched, 0) << "the quad drew nothing to compare";
    }
  }
}

TEST_F(QuadPainterTest, ARotatedCopyDrawnFromAKeptOneHasTheRenderersOwnPixels) {
  // Both sides are odd, so the centre of the picture falls in the middle of a pixel and not
  // between two.
  const auto picture = Varied(37, 23, 0);
  const TextureView view = cache->ForSprite(Sprite::FromTexture(picture, 1));
  ASSERT_TRUE(view);
  // The same picture in a window's format (no alpha), as opaque pictures are made for one.
  TextureView noAlpha = view;
  noAlpha.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, view.width, view.height);
  ASSERT_TRUE(noAlpha.texture);
  std::vector<uint32_t> texels;
  for (std::size_t i = 0; i < picture->rgba.size(); i += 4) {
    // Packed as red, green and blue from the high byte down, to suit the texture's format. Alpha
    // is dropped, so the clear columns show their colours here.
    texels.push_back(uint32_t{picture->rgba[i]} << 16 | uint32_t{picture->rgba[i + 1]} << 8 | picture->rgba[i + 2]);
  }
  SDL_UpdateTexture(noAlpha.texture, nullptr, texels.data(), view.width * 4);
  // This texture doesn't come from the cache, so its blend mode is set by hand.
  SDL_SetTextureBlendMode(noAlpha.texture, SDL_BLENDMODE_BLEND);
  noAlpha.opaque = true;
  // The view was copied from the other one, serial included. A serial of its own keeps the two
  // textures from passing for the same picture.
  noAlpha.serial = view.serial + 1000;
  struct Case {
    const char* what;
    Turn turn;
    const TextureView* picture = nullptr;  // null: the one with alpha
  };
  const Case cases[] = {
      {"a tilted glass", {-10.282f, 1.6f, false, {40.37f, 51.61f}}},
      {"on whole pixels", {33, 1, false, {48, 48}}},
      {"mirrored", {150.5f, 1.2f, true, {47.8f, 40.2f}}},
      {"tinted and faded", {71.3f, 1.4f, false, {50.5f, 45.25f}, {0.9f, 0.54f, 0.11f, 0.6f}}},
      {"a silhouette", {-10.282f, 1.6f, false, {40.37f, 51.61f}, {0, 0, 0, 1}}},
      {"a quarter turn, shrunk", {90, 0.7f, false, {30.5f, 60.5f}}},
      {"near the top left, all in", {45, 1.1f, false, {29.2f, 27.9f}}},
      {"past the top left", {200, 1.5f, false, {6.3f, 4.9f}}},
      {"past the bottom right", {-64, 1.5f, true, {91.6f, 88.2f}, {1, 1, 1, 0.8f}}},
      {"in a shifted view, clipped", {12.5f, 1.3f, false, {60.3f, 58.7f}, {1, 1, 1, 1}, {-13, -7, kSize + 13, kSize + 7}, true}},
      {"without alpha", {-10.282f, 1.6f, false, {40.37f, 51.61f}, {0.8f, 1, 0.6f, 1}}, &noAlpha},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuadPainter plain(renderer);
    // With keeping switched off, every draw is the renderer's own rotation, which is the measure
    // for the frames below.
    plain.KeepRotatedCopies(false);
    const TextureView& drawing = c.picture ? *c.picture : view;
    const std::vector<uint32_t> expected = DrawnTurned(plain, 0, drawing, c.turn);
    // Each case gets a new painter, so its counts start from nothing and no copy is left from the
    // case before.
    QuadPainter keeping(renderer);
    // The same quad is drawn on four frames. The first two come from the renderer and the third
    // and fourth from the kept copy, which makes two kept draws. All four are compared, so the
    // change from one way to the other must not show either.
    for (int frame = 1; frame <= 4; ++frame) {
      const std::vector<uint32_t> drawn = DrawnTurned(keeping, frame / 60.0, drawing, c.turn);
      int differ = 0;
      for (std::size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != expected[i];
      EXPECT_EQ(differ, 0) << "frame " << frame;
    }
    EXPECT_EQ(keeping.keptDraws(), 2u) << "drawn from the kept copy from its third frame on";
    EXPECT_EQ(keeping.keptCount(), 1u);
    PaintBackground();
    SDL_RenderFlush(renderer);
    int touched = 0;
    for (int y = 0; y < kSize; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < kSize; ++x) touched += row[x] != expected[y * kSize + x];
    }
    EXPECT_GT(touched, 100) << "the quad drew little to compare";
  }
  // Made by the test and unknown to the cache, so it is freed here, while the renderer still
  // exists.
  SDL_DestroyTexture(noAlpha.texture);
}

TEST_F(QuadPainterTest, AKeptRotatedCopyGoesWhenUndrawnAndAChangedPictureIsNotDrawnFromIt) {
  auto picture = Varied(31, 19, 0);
  const Sprite sprite = Sprite::FromTexture(picture, 1);
  const Turn turn{-10.282f, 1.5f, false, {47.3f, 45.6f}};
  QuadPainter keeping(renderer);
  // Three frames with the same placement are enough for a copy to be kept, and the third is
  // already drawn from it: one kept draw so far.
  for (double now : {0.0, 0.1, 0.2}) DrawnTurned(keeping, now, cache->ForSprite(sprite), turn);
  ASSERT_EQ(keeping.keptCount(), 1u);
  EXPECT_GT(keeping.keptBytes(), 0u);
  // The picture's pixels change: its texture is made again, likely where the old one was.
  *picture = *Varied(31, 19, 101);
  // Raised after the assignment, since that copies the other texture's version along with its
  // pixels.
  ++picture->version;
  // The view is asked for again because the earlier one stands for the texture made from the old
  // pixels.
  const TextureView changed = cache->ForSprite(sprite);
  QuadPainter plain(renderer);
  plain.KeepRotatedCopies(false);
  const std::vector<uint32_t> expected = DrawnTurned(plain, 0, changed, turn);
  // The new picture has to earn its copy afresh: two frames from the renderer, then one from the
  // new copy. With the one before the change that makes two kept draws.
  for (double now : {0.3, 0.4, 0.5}) {
    const std::vector<uint32_t> drawn = DrawnTurned(keeping, now, changed, turn);
    int differ = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != expected[i];
    EXPECT_EQ(differ, 0) << "at " << now << " s";
  }
  EXPECT_EQ(keeping.keptDraws(), 2u) << "the old copy, then the new picture's";
  // Neither drawn for the unseen time: both go, the old one soon after the change.
  keeping.BeginFrame(0.2 + QuadPainter::kKeptSeconds + 0.05);
  EXPECT_EQ(keeping.keptCount(), 1u);
  keeping.BeginFrame(0.5 + QuadPainter::kKeptSeconds + 0.05);
  EXPECT_EQ(keeping.keptCount(), 0u);
  // The bytes have to fall back to zero with the count, or the total would creep up as copies come
  // and go.
  EXPECT_EQ(keeping.keptBytes(), 0u);
  // A copy turning a little every frame is never kept.
  Turn turning = turn;
  // Six frames turn from -10.282 to -7.782 degrees in steps of half a degree. No angle comes
  // twice, so no copy could be used again, and the count of kept draws stays at two.
  for (int frame = 0; frame < 6; ++frame, turning.degrees += 0.5f) DrawnTurned(keeping, 3 + frame / 60.0, changed, turning);
  EXPECT_EQ(keeping.keptCount(), 0u);
  EXPECT_EQ(keeping.keptDraws(), 2u);
}

}  // namespace
}  // namespace fp::sdl::test
