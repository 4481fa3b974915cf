// Drawn straight onto a surface without alpha (a window's on X11), a picture made at the size it
// is drawn is made in that surface's format when it is opaque, and must draw the same pixels as
// its texture in the textures' own format would, however it is drawn: a plain copy (scrolled,
// tinted, filled along an axis) keeps the frame's format, any other draw (faded, turned,
// mirrored, a radial fill) turns it back first. Two renderers, each with its own caches and
// its own XRGB8888 surface, draw the same scene, one making pictures in the frame's format and
// one not, and their frames are compared byte for byte.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/assets/AssetSource.h"
#include "app/AutoPlayer.h"
#include "platform/engine/RectTransform.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/SceneCatalog.h"

namespace fp::sdl::test {
namespace {

constexpr int kWidth = 540, kHeight = 960;  // half the logical screen

// One renderer drawing onto its own surface without alpha, with its own caches.
struct Side {
  Side(const AssetSource& assets, bool frameFormat)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_XRGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)),
        textures(renderer, assets),
        texts(renderer),
        scene(renderer, textures, texts) {
    if (frameFormat) textures.SetFrameFormat(SDL_PIXELFORMAT_XRGB8888);
  }
  ~Side() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The frame's colours (the unused byte left out).
  std::vector<uint8_t> Pixels() {
    std::vector<uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kWidth * 4);
    return px;
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  TextureCache textures;
  TextCache texts;
  SceneRenderer scene;
};

// The game's pictures; with `holed`, the backdrop made at a size has a see-through corner.
class Pictures final : public AssetSource {
 public:
  std::optional<PictureInfo> FindPicture(std::string_view name) const override { return art.FindPicture(name); }
  std::shared_ptr<Texture2D> RasterizePicture(std::string_view name, float scale) const override {
    return art.RasterizePicture(name, scale);
  }
  bool RasterizePictureInto(std::string_view name, float scale, uint8_t* rgba, int width, int height) const override {
    return art.RasterizePictureInto(name, scale, rgba, width, height);
  }
  bool RasterSize(std::string_view name, float scale, int* width, int* height) const override {
    return art.RasterSize(name, scale, width, height);
  }
  bool RasterizesSized() const override { return true; }
  std::shared_ptr<Texture2D> RasterizePictureSized(std::string_view name, int width, int height) const override {
    auto tex = art.RasterizePictureSized(name, width, height);
    if (tex) Hole(tex->rgba.data(), width);
    return tex;
  }
  bool RasterizePictureSizedInto(std::string_view name, uint8_t* rgba, int width, int height) const override {
    if (!art.RasterizePictureSizedInto(name, rgba, width, height)) return false;
    Hole(rgba, width);
    return true;
  }
  std::optional<SoundInfo> FindSound(std::string_view name) const override { return art.FindSound(name); }
  PcmSound SynthesizeSound(std::string_view name) const override { return art.SynthesizeSound(name); }
  bool RasterizesOnAnyThread() const override { return art.RasterizesOnAnyThread(); }

  bool holed = false;

 private:
  void Hole(uint8_t* rgba, int width) const {
    if (!holed) return;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x) rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = 90;
    }
  }
  const art::GameAssetSource art{};
};

struct DrawCase {
  const char* name;
  std::function<void(Image& backdrop)> dress;
  bool keepsFrameFormat;  // drawn as a plain copy of an opaque picture
  bool holed = false;     // not opaque: kept in the textures' own format from the start
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

// The reward screen's backdrop as drawn over the whole frame.
Sprite Backdrop() {
  auto d = std::make_shared<SpriteData>();
  d->name = "ui/reward/backdrop";
  d->sizePixels = {540, 540};
  return Sprite(d);
}

class FrameFormatTest : public ::testing::TestWithParam<DrawCase> {
 protected:
  static void SetUpTestSuite() { art::InstallArtMetrics(); }

  // Both draw the frame whole, or (`whole` false) only the areas that changed.
  ::testing::AssertionResult DrawBoth(bool whole = true) {
    for (Side* side : {&inFrameFormat, &inOwnFormat}) side->scene.DrawChanges(h.engine(), nullptr, kWidth, kHeight, whole);
    const std::vector<uint8_t> a = inFrameFormat.Pixels(), b = inOwnFormat.Pixels();
    std::size_t differ = 0, first = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
      if (std::memcmp(&a[i], &b[i], 3) != 0 && differ++ == 0) first = i / 4;
    }
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ, the first at (" << first % kWidth << ", "
                                         << first / kWidth << ")";
  }

  // The backdrop's texture as the frame-format side keeps it.
  TextureView Kept() { return inFrameFormat.textures.ForSprite(Backdrop(), 540.0f / 270, 960.0f / 270, kWidth, kHeight); }

  Pictures assets;
  fp::test::Harness h;
  Side inFrameFormat{assets, true}, inOwnFormat{assets, false};
};

// The reward screen's backdrop over the whole screen, stretched out of its square, over a
// green field; drawn first as it shows, then as the case dresses it.
TEST_P(FrameFormatTest, APictureInTheFramesFormatDrawsAsInItsOwn) {
  Image* backdrop = nullptr;
  h.Register("Test", [&](Scene& s) {
    Canvas& canvas = Canvas::Create(s, "Canvas");
    GameObject& field = s.CreateUIObject("Field", &canvas.transform());
    field.rectTransform()->sizeDelta = {1080, 1920};
    field.AddComponent<Image>().color = {0.1f, 0.6f, 0.2f, 1};
    GameObject& go = s.CreateUIObject("Backdrop", &canvas.transform());
    go.rectTransform()->sizeDelta = {1080, 1920};
    backdrop = &go.AddComponent<Image>();
    backdrop->sprite = Sprite::Named("ui/reward/backdrop");
    // A still mark drawn between them: a change is drawn again with what is drawn before it.
    GameObject& mark = s.CreateUIObject("Mark", &canvas.transform());
    mark.rectTransform()->sizeDelta = {40, 40};
    mark.rectTransform()->set_anchoredPosition({400, -800});
    mark.AddComponent<Image>().color = {0.2f, 0.2f, 0.9f, 1};
    GameObject& spot = s.CreateUIObject("Spot", &canvas.transform());
    spot.rectTransform()->sizeDelta = {90, 70};
    spot.AddComponent<Image>().color = {0.9f, 0.2f, 0.1f, 0.8f};
  });
  assets.holed = GetParam().holed;
  ASSERT_TRUE(h.Load("Test"));
  h.Step();
  ASSERT_TRUE(backdrop);
  ASSERT_TRUE(DrawBoth());
  const TextureView made = Kept();
  ASSERT_TRUE(made.fitted);
  EXPECT_EQ(made.opaque, !GetParam().holed);
  EXPECT_EQ(made.inFrameFormat, !GetParam().holed) << "made in the frame's format when opaque";

  GetParam().dress(*backdrop);
  h.Step();
  EXPECT_TRUE(DrawBoth()) << GetParam().name;
  EXPECT_EQ(Kept().inFrameFormat, GetParam().keepsFrameFormat);
  // Scrolled on over a few frames, as the reward screen does.
  for (int i = 1; i <= 3; ++i) {
    backdrop->material.SetTextureOffset("_MainTex", {0.37f * static_cast<float>(i), 0.21f * static_cast<float>(i)});
    h.Step();
    EXPECT_TRUE(DrawBoth()) << GetParam().name << ", scrolled " << i;
  }
  // Only the areas a small spot moving over it leaves and covers drawn again: pieces of the
  // picture clipped to them.
  GameObject* spot = GameObject::Find("Spot");
  ASSERT_TRUE(spot);
  for (int i = 1; i <= 3; ++i) {
    spot->rectTransform()->set_anchoredPosition({-300.0f + 173.3f * static_cast<float>(i), 411.7f - 190.1f * static_cast<float>(i)});
    h.Step();
    EXPECT_TRUE(DrawBoth(false)) << GetParam().name << ", spot moved " << i;
    const std::vector<SDL_Rect>& areas = inFrameFormat.scene.lastAreas();
    EXPECT_TRUE(!areas.empty() && areas.front().w < kWidth / 2) << "drawn in part";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Draws, FrameFormatTest,
    ::testing::Values(
        DrawCase{"AsItShows", [](Image&) {}, true},
        // Its pieces a pixel off their raster's: SDL stretches them.
        DrawCase{"Scrolled", [](Image& i) { i.material.SetTextureOffset("_MainTex", {0.3f, 0.55f}); }, true},
        DrawCase{"Tinted", [](Image& i) { i.color = {0.8f, 0.5f, 1, 1}; }, true},
        DrawCase{"FilledUpwards",
                 [](Image& i) {
                   i.type = Image::Type::Filled;
                   i.fillMethod = Image::FillMethod::Vertical;
                   i.fillAmount = 0.6f;
                 },
                 true},
        DrawCase{"SeeThroughInACorner", [](Image&) {}, false, true},
        DrawCase{"Faded", [](Image& i) { i.color = {1, 1, 1, 0.6f}; }, false},
        DrawCase{"AlmostOpaque", [](Image& i) { i.color = {1, 1, 1, 0.99f}; }, false},
        DrawCase{"Turned", [](Image& i) { i.transform().localEulerAngles = {0, 0, 7}; }, false},
        DrawCase{"Mirrored", [](Image& i) { i.transform().localScale = {-1, 1, 1}; }, false},
        DrawCase{"FilledRound",
                 [](Image& i) {
                   i.type = Image::Type::Filled;
                   i.fillMethod = Image::FillMethod::Radial360;
                   i.fillAmount = 0.7f;
                 },
                 false}),
    [](const auto& p) { return std::string(p.param.name); });

// The game's own reward screen, its backdrop scrolling, and the loading screen after it, drawn
// by two backends onto frames without alpha, one of them making its pictures in the textures'
// own format.
TEST(FrameFormatLevelTest, TheRewardAndLoadingScreensLookTheSameWithPicturesInTheFramesFormat) {
  art::InstallArtMetrics();
  const art::GameAssetSource assets;
  fp::test::Harness h;
  BackendOptions o;
  o.headlessWithoutAlpha = true;
  auto own = HeadlessBackend(h, assets, o);
  auto framed = HeadlessBackend(h, assets, o);
  ASSERT_TRUE(own && framed);
  own->textures().SetFrameFormat(0);
  SceneCatalog::RegisterAll(h.engine().scenes());
  ASSERT_TRUE(h.Load("Splash"));
  for (int i = 0; i < 10 * 60 && h.engine().scenes().active().name() != "JuiceMaking"; ++i) h.Step();
  AutoPlayer player(h.engine());
  for (int i = 0; i < 60 * 60 && !GameObject::Find("LevelCal"); ++i) {
    player.BeforeFrame();
    h.Step();
  }
  ASSERT_TRUE(GameObject::Find("LevelCal")) << "the reward screen shows";
  for (int step = 0; step < 3 * 60; step += 6) {
    DrawWholeAndFinishAhead({own.get(), framed.get()}, *framed);
    const auto a = framed->CaptureFrame(), b = own->CaptureFrame();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->rgba == b->rgba) << "frame at " << h.engine().time().time << " s";
    for (int k = 0; k < 6; ++k) {
      player.BeforeFrame();
      h.Step();
    }
  }
  const TextureView kept = framed->textures().ForSprite(Backdrop(), 2, 1920.0f / 540, 1080, 1920);
  EXPECT_TRUE(kept.fitted && kept.inFrameFormat) << "the backdrop was made in the frame's format";
  // On to the loading screen, whose backdrop is made into the reward screen's texture.
  bool loading = false;
  for (int step = 0; step < 30 * 60 && !loading; ++step) {
    player.BeforeFrame();
    h.Step();
    loading = h.engine().scenes().active().name() == "Loading";
    if (loading || step % 30 == 0) {
      DrawWholeAndFinishAhead({own.get(), framed.get()}, *framed);
      const auto a = framed->CaptureFrame(), b = own->CaptureFrame();
      ASSERT_TRUE(a && b);
      EXPECT_TRUE(a->rgba == b->rgba) << "frame at " << h.engine().time().time << " s";
    }
  }
  ASSERT_TRUE(loading) << "the loading screen shows";
  auto back = std::make_shared<SpriteData>();
  back->name = "flow/back";
  back->sizePixels = {1080, 1920};
  EXPECT_TRUE(framed->textures().ForSprite(Sprite(back), 1).inFrameFormat) << "made into the reward screen's texture";
  for (int k = 0; k < 3; ++k) {
    h.Step();
    DrawWholeAndFinishAhead({own.get(), framed.get()}, *framed);
    EXPECT_TRUE(framed->CaptureFrame()->rgba == own->CaptureFrame()->rgba) << "loading screen, frame " << k;
  }
}

}  // namespace
}  // namespace fp::sdl::test
