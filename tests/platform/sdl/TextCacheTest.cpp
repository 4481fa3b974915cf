// The text cache renders with the game's font for real (a software renderer on a surface): a
// text comes out the same whatever was rendered before it, and a text left out while misses
// are deferred is rendered once they are not.
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace fp::sdl::test {
namespace {

struct TextCase {
  const char* name;
  std::string text;
  int pixelSize;
  bool bold;
  bool outline;
  int wrap;
  TextAlign align;
};

class TextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  // The texture's texels, copied as they are onto the cleared surface and read back.
  std::vector<uint32_t> Texels(const TextureView& view) {
    std::vector<uint32_t> out;
    if (!view) return out;
    EXPECT_LE(view.width, surface->w);
    EXPECT_LE(view.height, surface->h);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(view.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect at{0, 0, view.width, view.height};
    SDL_RenderCopy(renderer, view.texture, nullptr, &at);
    SDL_SetTextureBlendMode(view.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderFlush(renderer);
    for (int y = 0; y < view.height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
      out.insert(out.end(), row, row + view.width);
    }
    return out;
  }

  const TextLayout* Get(TextCache& cache, const TextCase& c) {
    return cache.Get(c.text, c.pixelSize, c.bold, c.outline, c.wrap, c.align);
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

const std::vector<TextCase>& Cases() {
  static const std::vector<TextCase> cases = {
      {"Small", "Free 0123", 40, true, true, 640, TextAlign::Center},
      {"Title", "Your Privacy", 72, true, true, 760, TextAlign::Center},
      {"Wrapped", "a few words that wrap onto lines of their own", 44, true, false, 420, TextAlign::Left},
      {"Regular", "Watch a short video", 46, false, false, 700, TextAlign::Right},
      {"RegularOutlined", "No Thanks", 60, false, true, 380, TextAlign::Center},
      {"BlankLine", "Level\n\ncomplete", 52, true, true, 600, TextAlign::Center},
  };
  return cases;
}

TEST_F(TextCacheTest, ATextLooksTheSameWhateverWasRenderedBeforeIt) {
  std::vector<std::vector<uint32_t>> alone, fills, outlines;
  for (const TextCase& c : Cases()) {
    TextCache fresh(renderer);
    if (!fresh.available()) GTEST_SKIP() << "no font on this machine";
    const TextLayout* l = Get(fresh, c);
    ASSERT_TRUE(l) << c.name;
    alone.push_back(Texels(l->fill));
    outlines.push_back(Texels(l->outline));
    EXPECT_EQ(static_cast<bool>(l->outline), c.outline) << c.name;
  }
  // One cache, every case in turn, forwards and then backwards (the second time at a wrap width
  // a pixel wider, which breaks the lines alike: a new entry, rendered anew after all the
  // others' sizes, faces and outlines).
  TextCache shared(renderer);
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < Cases().size(); ++i) order.push_back(i);
  for (std::size_t i = Cases().size(); i-- > 0;) order.push_back(i);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t i = order[k];
    TextCase c = Cases()[i];
    SCOPED_TRACE(std::string(c.name) + (k < Cases().size() ? " forwards" : " backwards"));
    if (k >= Cases().size()) ++c.wrap;
    const TextLayout* l = Get(shared, c);
    ASSERT_TRUE(l);
    EXPECT_TRUE(Texels(l->fill) == alone[i]);
    EXPECT_TRUE(Texels(l->outline) == outlines[i]);
  }
}

TEST_F(TextCacheTest, ATextLeftOutWhileDeferringIsRenderedAfterwards) {
  TextCache cache(renderer);
  if (!cache.available()) GTEST_SKIP() << "no font on this machine";
  const TextCase& kept = Cases()[0];
  const TextCase& late = Cases()[1];
  ASSERT_TRUE(Get(cache, kept));
  EXPECT_FALSE(cache.TakeDeferred());
  cache.DeferMisses(true);
  EXPECT_TRUE(Get(cache, kept)) << "a text rendered before is there while deferring";
  EXPECT_FALSE(cache.TakeDeferred());
  EXPECT_EQ(Get(cache, late), nullptr);
  EXPECT_EQ(Get(cache, late), nullptr);
  EXPECT_TRUE(cache.TakeDeferred());
  EXPECT_FALSE(cache.TakeDeferred()) << "said once";
  cache.DeferMisses(false);
  const TextLayout* l = Get(cache, late);
  ASSERT_TRUE(l);
  EXPECT_GT(l->fill.width, 100);
  EXPECT_EQ(cache.size(), 2u);
}

}  // namespace
}  // namespace fp::sdl::test
