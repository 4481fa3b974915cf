// Things wholly under an opaque cover are left out of a frame and their pictures are not made;
// the frames must come out the same as when everything is drawn. Two renderers draw the same
// scenes side by side, each with its own caches, one leaving covered things out and one not,
// frame after frame (partial redraws included), and their frames are compared byte for byte.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/engine/RectTransform.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fp::sdl::test {
namespace {

constexpr int kWidth = 540, kHeight = 960;  // half the logical screen: 48 frame pixels a world unit

// A 16 x 16 picture of one colour, `units` world units wide, with one texel of alpha `oddAlpha`.
Sprite Square(Color c, float units, uint8_t oddAlpha = 255) {
  const Sprite s = SolidSprite(c, units);
  s.data()->texture->rgba[4 * 37 + 3] = oddAlpha;  // the texture is shared: the sprite sees it
  return s;
}

// One renderer with its own caches drawing into its own frame.
struct Side {
  Side(SDL_Renderer* renderer, const AssetSource& assets, bool hide)
      : textures(renderer, assets), texts(renderer), scene(renderer, textures, texts) {
    scene.SetHideCovered(hide);
    frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
  }
  ~Side() { SDL_DestroyTexture(frame); }
  TextureCache textures;
  TextCache texts;
  SceneRenderer scene;
  SDL_Texture* frame = nullptr;
  bool drew = false;
};

class CoverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { art::InstallArtMetrics(); }
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    hiding = std::make_unique<Side>(renderer, assets, true);
    drawing = std::make_unique<Side>(renderer, assets, false);
  }
  void TearDown() override {
    hiding.reset();
    drawing.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  void Show(const std::function<void(Scene&)>& build) {
    h.Register("Test", build);
    ASSERT_TRUE(h.Load("Test"));
    h.Step();
  }

  std::vector<uint8_t> Pixels(Side& side) {
    std::vector<uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
    SDL_SetRenderTarget(renderer, side.frame);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kWidth * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    return px;
  }

  // Both draw the scene as it is now (what changed since their last frame); true if their
  // frames are the same.
  ::testing::AssertionResult DrawBoth() {
    for (Side* side : {hiding.get(), drawing.get()}) {
      side->drew = side->scene.DrawChanges(h.engine(), side->frame, kWidth, kHeight, false);
    }
    const std::vector<uint8_t> a = Pixels(*hiding), b = Pixels(*drawing);
    std::size_t differ = 0, first = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
      if (std::memcmp(&a[i], &b[i], 4) != 0 && differ++ == 0) first = i / 4;
    }
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ, the first at (" << first % kWidth << ", "
                                         << first / kWidth << ")";
  }

  // A canvas element of `size` reference pixels at `pos` from the screen's centre.
  GameObject& AddUi(Scene& s, Vector2 size, Vector2 pos) {
    if (!canvas) canvas = &Canvas::Create(s, "Canvas");
    GameObject& go = s.CreateUIObject("E" + std::to_string(count++), &canvas->transform());
    go.rectTransform()->sizeDelta = size;
    go.rectTransform()->set_anchoredPosition(pos);
    return go;
  }
  Image& AddImage(Scene& s, Vector2 size, Vector2 pos, const std::string& picture) {
    Image& image = AddUi(s, size, pos).AddComponent<Image>();
    if (!picture.empty()) image.sprite = Sprite::Named(picture);
    return image;
  }

  SpriteRenderer& AddSprite(Scene& s, const std::string& name, Sprite sprite, Vector2 pos, int order) {
    GameObject& go = s.CreateObject(name);
    go.transform().localPosition = {pos.x, pos.y, 0};
    SpriteRenderer& sr = go.AddComponent<SpriteRenderer>();
    sr.sprite = std::move(sprite);
    sr.sortingOrder = order;
    return sr;
  }

  const art::GameAssetSource assets{};
  fp::test::Harness h;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Side> hiding, drawing;
  Canvas* canvas = nullptr;
  int count = 0;
};

struct CoverCase {
  const char* name;
  std::function<void(SpriteRenderer& cover)> dress;
  bool hides;
};

class CoverKindTest : public CoverTest, public ::testing::WithParamInterface<CoverCase> {};

// Under a sprite as large as the frame and more: the level's background picture (a canvas
// image), a moving square and a text; the cover is dressed by the case.
TEST_P(CoverKindTest, LeavesOutWhatItHidesAndDrawsTheSameFrames) {
  SpriteRenderer* mover = nullptr;
  SpriteRenderer* cover = nullptr;
  Show([&](Scene& s) {
    AddImage(s, {1080, 1920}, {0, 0}, "background/0");
    Text& label = AddUi(s, {600, 100}, {0, 300}).AddComponent<Text>();
    label.text = "Under the cover";
    label.fontSize = 60;
    canvas->sortingLayerName = "Default";  // under the sprites
    canvas->sortingOrder = -10;
    mover = &AddSprite(s, "Mover", SolidSprite({0, 0, 1, 1}, 2), {-2, 1}, 0);
    cover = &AddSprite(s, "Cover", Square({0.9f, 0.4f, 0.1f, 1}, 24), {0.3f, -0.2f}, 5);
  });
  GetParam().dress(*cover);
  for (int step = 0; step < 8; ++step) {
    mover->transform().localPosition.x += 0.37f;
    h.Step();
    ASSERT_TRUE(DrawBoth()) << "step " << step;
    if (step == 0) {
      EXPECT_EQ(hiding->scene.stats().covered > 0, GetParam().hides);
      EXPECT_EQ(drawing->scene.stats().covered, 0);
    }
  }
  EXPECT_EQ(hiding->textures.HasArt("background/0"), !GetParam().hides) << "the picture of what is hidden is not made";
  EXPECT_TRUE(drawing->textures.HasArt("background/0"));
}

INSTANTIATE_TEST_SUITE_P(
    Covers, CoverKindTest,
    ::testing::Values(
        CoverCase{"Opaque", [](SpriteRenderer&) {}, true},
        CoverCase{"TintedOpaque", [](SpriteRenderer& c) { c.color = {0.5f, 0.8f, 1, 1}; }, true},
        CoverCase{"ScrolledOpaque", [](SpriteRenderer& c) { c.material.SetTextureOffset("_MainTex", {0.25f, 0}); }, true},
        CoverCase{"OneTexelNotQuiteOpaque", [](SpriteRenderer& c) { c.sprite = Square({0.9f, 0.4f, 0.1f, 1}, 24, 254); }, false},
        CoverCase{"TintNotQuiteOpaque", [](SpriteRenderer& c) { c.color = {1, 1, 1, 254.0f / 255.0f}; }, false},
        CoverCase{"Rotated", [](SpriteRenderer& c) { c.transform().localEulerAngles = {0, 0, 0.5f}; }, false},
        CoverCase{"Mirrored", [](SpriteRenderer& c) { c.flipX = true; }, false},
        CoverCase{"SmallerThanTheFrameOverNothingWhole",
                  [](SpriteRenderer& c) {
                    c.transform().localScale = {0.4f, 0.4f, 1};
                    c.transform().localPosition = {3, -5, 0};
                  },
                  false}),
    [](const auto& p) { return std::string(p.param.name); });

// The reward screen's backdrop: art stretched over the whole screen and scrolling. Made at
// the size it is drawn, its pieces meet on whole pixels wherever the scroll has got to, so it
// hides what is under it on every frame.
TEST_F(CoverTest, AScrollingStretchedBackdropHidesTheLevelOnEveryFrame) {
  Image* backdrop = nullptr;
  SpriteRenderer* mover = nullptr;
  Show([&](Scene& s) {
    AddImage(s, {1080, 1920}, {0, 0}, "background/0");
    mover = &AddSprite(s, "Mover", SolidSprite({0, 1, 0, 1}, 2), {0, 0}, 0);
    backdrop = &AddImage(s, {1080, 1920}, {0, 0}, "ui/reward/backdrop");
  });
  canvas->sortingOrder = 10;  // the backdrop's canvas over the sprite
  for (int step = 0; step < 24; ++step) {
    const float t = 0.05f * static_cast<float>(step) + 0.013f;
    backdrop->material.SetTextureOffset("_MainTex", {t * 0.05f * 37, t * 0.05f * 19});
    mover->transform().localPosition.y += 0.21f;
    h.Step();
    ASSERT_TRUE(DrawBoth()) << "step " << step;
    ASSERT_TRUE(hiding->drew);
    EXPECT_GT(hiding->scene.stats().covered, 0) << "step " << step;
  }
  EXPECT_FALSE(hiding->textures.HasArt("background/0"));
}

// Drawn over a red frame, the scrolled backdrop leaves no red anywhere: no column or row
// between its pieces.
TEST_F(CoverTest, AScrolledPictureMadeAtTheSizeDrawnLeavesNoSeam) {
  Image* backdrop = nullptr;
  Show([&](Scene& s) {
    AddSprite(s, "Red", SolidSprite({1, 0, 0, 1}, 30), {0, 0}, 0);
    backdrop = &AddImage(s, {1080, 1920}, {0, 0}, "ui/reward/backdrop");
  });
  drawing->scene.SetHideCovered(false);
  for (int step = 0; step < 16; ++step) {
    backdrop->material.SetTextureOffset("_MainTex", {0.0913f * static_cast<float>(step) + 0.0031f, 0.0577f * static_cast<float>(step)});
    h.Step();
    drawing->scene.DrawChanges(h.engine(), drawing->frame, kWidth, kHeight, true);
    const std::vector<uint8_t> px = Pixels(*drawing);
    int red = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) red += px[i + 2] > 200 && px[i + 1] < 60 && px[i] < 60;  // B G R A
    EXPECT_EQ(red, 0) << "step " << step;
  }
}

// While a window is being resized the art keeps its raster scale: the backdrop made at the
// size it is drawn is not made again for every frame size the drag passes through.
TEST_F(CoverTest, WhileTheRasterScaleIsHeldTheBackdropIsNotMadeAgainForEachFrameSize) {
  Show([&](Scene& s) { AddImage(s, {1080, 1920}, {0, 0}, "ui/reward/backdrop"); });
  Side& side = *drawing;
  side.scene.DrawChanges(h.engine(), side.frame, kWidth, kHeight, true);
  const TextureView made = side.textures.ForSprite(Sprite::Named("ui/reward/backdrop"), 2, 1920.0f / 540, kWidth, kHeight);
  ASSERT_TRUE(made.fitted);
  const uint64_t uploads = side.textures.uploadCount();
  side.scene.SetArtScale(0.5f);
  for (const int width : {530, 517, 502, 488}) {
    side.scene.DrawChanges(h.engine(), side.frame, width, width * 16 / 9, true);
    EXPECT_EQ(side.textures.uploadCount(), uploads) << width;
  }
  EXPECT_EQ(side.textures.artBytes(), std::size_t{4} * kWidth * kHeight);
}

// A cover smaller than the frame: what lies wholly under it is left out (moving, it draws
// nothing new), and where only areas within the cover are drawn again, what is under the
// whole of those areas is left out there.
TEST_F(CoverTest, APartialCoverHidesWhatIsWhollyUnderItAndUnderTheAreaDrawnAgain) {
  SpriteRenderer* under = nullptr;
  SpriteRenderer* over = nullptr;
  Show([&](Scene& s) {
    AddSprite(s, "Back", SolidSprite({0.6f, 0.1f, 0.1f, 1}, 30), {0, 0}, 0);
    under = &AddSprite(s, "Under", SolidSprite({0, 0, 1, 1}, 1), {0, 4}, 1);
    AddSprite(s, "Cover", Square({0.2f, 0.7f, 0.2f, 1}, 8), {0, 4}, 2);  // 384 x 384 frame pixels
    // A change also marks the thing drawn before it: the pin keeps the cover's own box out.
    AddSprite(s, "Pin", SolidSprite({1, 1, 1, 1}, 0.5f), {-2, 4}, 3);
    over = &AddSprite(s, "Over", SolidSprite({1, 1, 0, 1}, 0.5f), {1, 4}, 4);
  });
  ASSERT_TRUE(DrawBoth());
  // Only the square under the cover moves: nothing of it shows.
  under->transform().localPosition.x += 0.5f;
  h.Step();
  ASSERT_TRUE(DrawBoth());
  EXPECT_FALSE(hiding->drew) << "nothing that shows changed";
  EXPECT_TRUE(drawing->drew);
  // The square over the cover moves within it: the areas drawn again lie inside the cover, so
  // the background and the square under it are left out there.
  for (int step = 0; step < 4; ++step) {
    over->transform().localPosition.x -= 0.3f;
    h.Step();
    ASSERT_TRUE(DrawBoth()) << "step " << step;
    ASSERT_TRUE(hiding->drew);
    EXPECT_GE(hiding->scene.stats().covered, 1) << "step " << step;
    EXPECT_EQ(drawing->scene.stats().covered, 0);
    for (const SDL_Rect& area : hiding->scene.lastAreas()) {
      EXPECT_TRUE(area.x >= 78 && area.y >= 96 && area.x + area.w <= 462 && area.y + area.h <= 480) << "step " << step;
    }
  }
}

// A frame that makes pictures first drops a big picture it does not show, before the unseen
// time is up (pictures are not made beside it), and, when a cover fills the frame, all it does
// not show; a small picture merely gone stays for that time, and a frame that makes nothing
// drops nothing. Shown again, they are made again, and the frames are those of a renderer
// drawing everything.
TEST_F(CoverTest, WhatAFrameMakingPicturesDoesNotShowGoesFirstAndComesBackWhenShown) {
  Image* big = nullptr;
  Image* small = nullptr;
  SpriteRenderer* cover = nullptr;
  SpriteRenderer* first = nullptr;
  SpriteRenderer* second = nullptr;
  Show([&](Scene& s) {
    big = &AddImage(s, {1080, 1920}, {0, 0}, "background/0");
    small = &AddImage(s, {420, 150}, {0, -300}, "ui/button/green");
    canvas->sortingLayerName = "Default";  // under the sprites
    canvas->sortingOrder = -10;
    cover = &AddSprite(s, "Cover", Square({0.2f, 0.3f, 0.6f, 1}, 24), {0, 0}, 5);
    first = &AddSprite(s, "First", Sprite::Named("ui/ribbon"), {0, 3}, 6);
    second = &AddSprite(s, "Second", Sprite::Named("ui/panel"), {0, -2}, 7);
  });
  struct Step {
    const char* what;
    bool shown, covered;
    int made;  // of the two pictures above, how many show
    bool bigKept, smallKept;
  } steps[] = {{"shown", true, false, 0, true, true},
               {"gone, nothing made", false, false, 0, true, true},
               {"gone, a picture made", false, false, 1, false, true},
               {"shown under a cover, nothing made", true, true, 1, false, true},
               {"covered, a picture made", true, true, 2, false, false},
               {"shown again", true, false, 2, true, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    big->gameObject().SetActive(step.shown);
    small->gameObject().SetActive(step.shown);
    cover->gameObject().SetActive(step.covered);
    first->gameObject().SetActive(step.made >= 1);
    second->gameObject().SetActive(step.made >= 2);
    h.Step();
    for (Side* side : {hiding.get(), drawing.get()}) side->textures.SetFrameTime(h.engine().time().realtimeSinceStartup);
    ASSERT_TRUE(DrawBoth());
    EXPECT_EQ(hiding->textures.HasArt("background/0"), step.bigKept);
    EXPECT_EQ(hiding->textures.HasArt("ui/button/green"), step.smallKept);
  }
}

}  // namespace
}  // namespace fp::sdl::test
