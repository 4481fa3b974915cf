// A big picture stretched out of its shape is made at the size it is drawn instead of at a
// power-of-two level SDL then shrinks on every frame; it must look like that shrink, and the
// renderer must place its scrolled pieces so they meet.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "art/ArtCatalog.h"
#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "platform/sdl/TextureCache.h"

namespace fp::sdl::test {
namespace {

class StretchedPictureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { art::InstallArtMetrics(); }
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    cache = std::make_unique<TextureCache>(renderer, assets);
  }
  void TearDown() override {
    cache.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  const art::GameAssetSource assets{};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextureCache> cache;
};

struct SizeCase {
  const char* name;
  const char* picture;
  float scale;          // the display scale
  float drawnW, drawnH;  // output pixels the picture covers
  bool fitted;
  int level;
};

class SizeForTest : public StretchedPictureTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeForTest, OnlyABigStretchedPictureIsMadeAtTheSizeDrawn) {
  const SizeCase& c = GetParam();
  cache->SetScale(c.scale);
  const auto info = assets.FindPicture(c.picture);
  ASSERT_TRUE(info);
  const float dx = c.drawnW / (info->sizePixels.x * c.scale), dy = c.drawnH / (info->sizePixels.y * c.scale);
  const TextureCache::ArtSize size = cache->SizeFor(c.picture, dx, dy, c.drawnW, c.drawnH);
  EXPECT_EQ(size.level, c.level);
  if (c.fitted) {
    EXPECT_EQ(size.width, static_cast<int>(std::lround(c.drawnW)));
    EXPECT_EQ(size.height, static_cast<int>(std::lround(c.drawnH)));
  } else {
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeForTest,
    ::testing::Values(
        // The reward backdrop (540 x 540) over the portrait screen: its level-2 raster would be
        // 2160 x 2160, over twice the 1080 x 1920 drawn.
        SizeCase{"RewardBackdropOverTheScreen", "ui/reward/backdrop", 1, 1080, 1920, true, 2},
        SizeCase{"RewardBackdropInAHalfSizeWindow", "ui/reward/backdrop", 0.5f, 540, 960, true, 2},
        // In a small window its level raster is small enough to keep.
        SizeCase{"RewardBackdropInASmallWindow", "ui/reward/backdrop", 0.37f, 399.6f, 710.4f, false, 2},
        // Enlarged in its own shape: a level keeps it steady while it grows and shrinks.
        SizeCase{"EnlargedInItsShape", "ui/reward/backdrop", 1, 2160, 2160, false, 2},
        SizeCase{"StretchedALittle", "ui/reward/backdrop", 1, 1080, 1500, false, 1},
        // Small: its level is cheap whatever its shape.
        SizeCase{"SmallStretched", "ui/white", 1, 1080, 1920, false, 2},
        SizeCase{"AtItsOwnSize", "background/0", 1, 1080, 1920, false, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// What SDL's linear shrink of the level raster shows and the picture made at the size drawn
// differ only where a stripe's edge falls between pixels (the two purples are 16 apart).
TEST_F(StretchedPictureTest, MadeAtTheSizeDrawnItLooksLikeSdlsShrinkOfItsLevel) {
  constexpr int kW = 540, kH = 960;
  const auto level = assets.RasterizePicture("ui/reward/backdrop", 2);  // level 1 at scale 1: 1080 x 1080
  ASSERT_TRUE(level);
  ASSERT_EQ(level->width, 1080);
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormatFrom(level->rgba.data(), level->width, level->height, 32, level->width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* shrunk = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(big && shrunk);
  SDL_SetSurfaceBlendMode(big, SDL_BLENDMODE_NONE);
  SDL_Rect dst{0, 0, kW, kH};
  ASSERT_EQ(SDL_SoftStretchLinear(big, nullptr, shrunk, &dst), 0) << SDL_GetError();
  const auto fitted = assets.RasterizePictureSized("ui/reward/backdrop", kW, kH);
  ASSERT_TRUE(fitted);
  ASSERT_EQ(fitted->width, kW);
  ASSERT_EQ(fitted->height, kH);
  int largest = 0;
  double sum = 0;
  for (int y = 0; y < kH; ++y) {
    const auto* row = static_cast<const uint8_t*>(shrunk->pixels) + static_cast<std::ptrdiff_t>(y) * shrunk->pitch;
    for (int x = 0; x < kW * 4; ++x) {
      const int d = std::abs(row[x] - fitted->rgba[static_cast<std::size_t>(y * kW * 4 + x)]);
      largest = std::max(largest, d);
      sum += d;
    }
  }
  SDL_FreeSurface(shrunk);
  SDL_FreeSurface(big);
  EXPECT_LE(largest, 16);
  EXPECT_LT(sum / (kW * kH * 4.0), 1.0) << "on average within a step of a channel";
}

TEST_F(StretchedPictureTest, DrawnIntoTheTexturesBytesItIsTheSamePicture) {
  constexpr int kW = 1080, kH = 1920;  // big enough to be drawn in bands
  ASSERT_GT(art::ArtCatalog::BandsFor(kW, kH), 1);
  const auto whole = assets.RasterizePictureSized("ui/reward/backdrop", kW, kH);
  ASSERT_TRUE(whole);
  std::vector<uint8_t> into(static_cast<std::size_t>(kW) * kH * 4, 7);
  ASSERT_TRUE(assets.RasterizePictureSizedInto("ui/reward/backdrop", into.data(), kW, kH));
  EXPECT_TRUE(into == whole->rgba);
  EXPECT_FALSE(assets.RasterizePictureSizedInto("no/such/picture", into.data(), kW, kH));
}

TEST_F(StretchedPictureTest, TheCacheKeepsItAtTheSizeDrawnMarkedFitted) {
  cache->SetScale(0.5f);
  auto d = std::make_shared<SpriteData>();
  d->name = "ui/reward/backdrop";
  d->sizePixels = {540, 540};
  const Sprite backdrop(d);
  const TextureView view = cache->ForSprite(backdrop, 540.0f / 270, 960.0f / 270, 540, 960);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view.fitted);
  EXPECT_TRUE(view.opaque);
  EXPECT_EQ(view.width, 540);
  EXPECT_EQ(view.height, 960);
  EXPECT_EQ(cache->artBytes(), std::size_t{540} * 960 * 4) << "no level raster beside it";
  // Drawn in its own shape it is a level raster again, not fitted.
  const TextureView square = cache->ForSprite(backdrop, 2, 2, 540, 540);
  ASSERT_TRUE(square);
  EXPECT_FALSE(square.fitted);
  EXPECT_EQ(square.width, 540);
}

}  // namespace
}  // namespace fp::sdl::test
