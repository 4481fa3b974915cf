// The texture cache draws named pictures from whatever asset source it is given: asked at the
// display scale, cached per scale, and a source's bad answers survived.
#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "platform/assets/AssetSource.h"
#include "platform/engine/Log.h"
#include "platform/sdl/BackendAssetService.h"

namespace fp::sdl::test {
namespace {

// Pictures of one colour, 10 x 8 reference pixels; "Short" hands out fewer pixels than it
// claims; "Kept" is one texture the source keeps and hands out again and again; "Big" claims
// 40 x 40.
class FakeSource final : public AssetSource {
 public:
  std::optional<PictureInfo> FindPicture(std::string_view name) const override {
    if (name == "Big") return PictureInfo{{40, 40}, {0.5f, 0.5f}};
    if (name != "Solid" && name != "Short" && name != "Kept") return std::nullopt;
    return PictureInfo{{10, 8}, {0.5f, 0.5f}};
  }
  std::shared_ptr<Texture2D> RasterizePicture(std::string_view name, float scale) const override {
    if (beforeRaster) beforeRaster();
    asked.push_back({std::string(name), scale});
    if (name == "Kept") return kept;
    auto tex = std::make_shared<Texture2D>();
    tex->width = static_cast<int>(std::lround(10 * scale));
    tex->height = static_cast<int>(std::lround(8 * scale));
    tex->rgba.assign(static_cast<std::size_t>(tex->width * tex->height) * 4, 200);
    if (name == "Short") tex->rgba.resize(tex->rgba.size() / 2);
    return tex;
  }
  std::optional<SoundInfo> FindSound(std::string_view) const override { return std::nullopt; }
  PcmSound SynthesizeSound(std::string_view) const override { return {}; }

  struct Ask {
    std::string name;
    float scale;
  };
  mutable std::vector<Ask> asked;
  std::function<void()> beforeRaster;  // called as each raster is asked for
  std::shared_ptr<Texture2D> kept = [] {
    auto t = std::make_shared<Texture2D>();
    t->width = t->height = 4;
    t->rgba.assign(4 * 4 * 4, 100);
    return t;
  }();
};

// Pictures of one opaque colour, 10 x 8 reference pixels, that it can also draw into the
// caller's pixels (when `into` is set); counts how each was made.
class IntoSource final : public AssetSource {
 public:
  explicit IntoSource(bool drawsInto) : into(drawsInto) {}
  std::optional<PictureInfo> FindPicture(std::string_view name) const override {
    if (name.size() != 1) return std::nullopt;
    return PictureInfo{{10, 8}, {0.5f, 0.5f}};
  }
  std::shared_ptr<Texture2D> RasterizePicture(std::string_view name, float scale) const override {
    ++copies;
    auto tex = std::make_shared<Texture2D>();
    RasterSize(name, scale, &tex->width, &tex->height);
    tex->rgba.resize(static_cast<std::size_t>(tex->width * tex->height) * 4);
    Paint(name, tex->rgba.data(), tex->width * tex->height);
    return tex;
  }
  bool RasterSize(std::string_view, float scale, int* width, int* height) const override {
    *width = static_cast<int>(std::lround(10 * scale));
    *height = static_cast<int>(std::lround(8 * scale));
    return true;
  }
  bool RasterizePictureInto(std::string_view name, float, uint8_t* rgba, int width, int height) const override {
    if (!into) return false;
    ++intos;
    Paint(name, rgba, width * height);
    return true;
  }
  std::optional<SoundInfo> FindSound(std::string_view) const override { return std::nullopt; }
  PcmSound SynthesizeSound(std::string_view) const override { return {}; }
  bool RasterizesOnAnyThread() const override { return true; }

  static void Paint(std::string_view name, uint8_t* rgba, int pixels) {
    for (int i = 0; i < pixels; ++i) {
      const uint8_t px[4] = {static_cast<uint8_t>(name[0]), 20, 30, 255};
      std::memcpy(rgba + 4 * i, px, 4);
    }
  }
  const bool into;
  mutable std::atomic<int> copies{0}, intos{0};
};

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    cache = std::make_unique<TextureCache>(renderer, source);
  }
  void TearDown() override {
    cache.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  static Sprite Named(const char* name) {
    auto d = std::make_shared<SpriteData>();
    d->name = name;
    return Sprite(d);
  }

  FakeSource source;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextureCache> cache;
};

TEST_F(TextureCacheTest, MissesDeferredWhileAFrameIsLookedOverAreMadeTogetherAfterwards) {
  cache->SetScale(2);
  cache->DeferMisses(true);
  EXPECT_FALSE(cache->ForSprite(Named("Solid")));
  EXPECT_FALSE(cache->ForSprite(Named("Solid")));  // noted once
  EXPECT_FALSE(cache->ForSprite(Named("Big"), 0.25f));
  EXPECT_TRUE(cache->MaskForSprite(Named("Kept"), 0.5f));  // masks are made at once
  EXPECT_FALSE(cache->ForSprite(Named("Nope")));
  EXPECT_EQ(source.asked.size(), 1u);  // the mask's only
  cache->DeferMisses(false);
  EXPECT_EQ(cache->MakeDeferred(), 2);
  ASSERT_EQ(source.asked.size(), 3u);
  EXPECT_EQ(source.asked[1].name, "Solid");
  EXPECT_FLOAT_EQ(source.asked[1].scale, 2);
  EXPECT_EQ(source.asked[2].name, "Big");
  EXPECT_FLOAT_EQ(source.asked[2].scale, 0.5f);
  EXPECT_EQ(cache->ForSprite(Named("Solid")).width, 20);
  EXPECT_EQ(cache->ForSprite(Named("Big"), 0.25f).width, 5);  // the fake draws 10 x scale
  EXPECT_EQ(source.asked.size(), 3u);  // made: not asked again
  EXPECT_EQ(cache->MakeDeferred(), 0);
}

TEST_F(TextureCacheTest, PicturesMadeSideBySideAreThoseMadeOneByOne) {
  // The game's pictures may be made on other threads: many at once, big and small.
  art::InstallArtMetrics();
  const art::GameAssetSource art;
  ASSERT_TRUE(art.RasterizesOnAnyThread());
  TextureCache together(renderer, art), alone(renderer, art);
  const std::vector<const char*> names = {"background/0", "ui/panel", "ui/logo", "ui/button/green", "fruit/apple",
                                          "glass/1/front", "ui/coin", "customer/0/head", "ui/white"};
  for (TextureCache* c : {&together, &alone}) c->SetScale(0.5f);
  together.DeferMisses(true);
  for (const char* n : names) EXPECT_FALSE(together.ForSprite(Named(n))) << n;
  together.DeferMisses(false);
  EXPECT_EQ(together.MakeDeferred(), static_cast<int>(names.size()));
  const uint64_t uploads = together.uploadCount();
  for (const char* n : names) {
    const TextureView a = together.ForSprite(Named(n)), b = alone.ForSprite(Named(n));
    ASSERT_TRUE(a && b) << n;
    EXPECT_EQ(a.width, b.width) << n;
    EXPECT_EQ(a.height, b.height) << n;
    EXPECT_EQ(a.opaque, b.opaque) << n;
    EXPECT_EQ(a.solid, b.solid) << n;
    // The same texels: each drawn alone over black into the frame, read back.
    std::vector<uint32_t> seen[2];
    for (int k = 0; k < 2; ++k) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      const SDL_Rect dst{0, 0, std::min(64, a.width), std::min(64, a.height)};
      const SDL_Rect src = dst;
      SDL_RenderCopy(renderer, (k == 0 ? a : b).texture, &src, &dst);
      seen[k].resize(64 * 64);
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, seen[k].data(), 64 * 4);
    }
    EXPECT_TRUE(seen[0] == seen[1]) << n;
  }
  EXPECT_EQ(together.uploadCount(), uploads);  // nothing made twice
}

TEST_F(TextureCacheTest, OnTheSoftwareRendererPicturesAreDrawnStraightIntoTheirTextures) {
  // A source that can draw into the texture's own pixels is asked to, on a first draw and for
  // pictures made side by side; one that cannot is asked for a copy; both look the same.
  for (const bool into : {true, false}) {
    SCOPED_TRACE(into ? "draws into the texture" : "hands out a copy");
    IntoSource pictures(into);
    TextureCache c(renderer, pictures);
    c.SetScale(2);
    const TextureView first = c.ForSprite(Named("A"));
    c.DeferMisses(true);
    for (const char* n : {"B", "C", "D"}) EXPECT_FALSE(c.ForSprite(Named(n)));
    c.DeferMisses(false);
    EXPECT_EQ(c.MakeDeferred(), 3);
    for (const TextureView& v : {first, c.ForSprite(Named("B")), c.ForSprite(Named("C")), c.ForSprite(Named("D"))}) {
      ASSERT_TRUE(v);
      EXPECT_EQ(v.width, 20);
      EXPECT_EQ(v.height, 16);
      EXPECT_TRUE(v.opaque && v.solid);
      EXPECT_EQ(v.solidG, 20);
      EXPECT_EQ(v.solidB, 30);
    }
    EXPECT_EQ(first.solidR, 'A');
    EXPECT_EQ(c.ForSprite(Named("D")).solidR, 'D');
    EXPECT_EQ(pictures.intos.load(), into ? 4 : 0);
    EXPECT_EQ(pictures.copies.load(), into ? 0 : 4);
  }
}

TEST_F(TextureCacheTest, PicturesAreAskedForAtTheDisplayScaleOncePerScale) {
  cache->SetScale(2);
  const TextureView v = cache->ForSprite(Named("Solid"));
  ASSERT_TRUE(v);
  EXPECT_EQ(v.width, 20);
  EXPECT_EQ(v.height, 16);
  EXPECT_TRUE(cache->ForSprite(Named("Solid")));
  ASSERT_EQ(source.asked.size(), 1u);
  EXPECT_FLOAT_EQ(source.asked[0].scale, 2);

  cache->SetScale(3);
  EXPECT_EQ(cache->ForSprite(Named("Solid")).width, 30);
  ASSERT_EQ(source.asked.size(), 2u);
  EXPECT_FLOAT_EQ(source.asked[1].scale, 3);
  // A picture drawn at a quarter of its size gets a raster of a quarter of the scale.
  cache->ForSprite(Named("Solid"), 0.25f);
  ASSERT_EQ(source.asked.size(), 3u);
  EXPECT_FLOAT_EQ(source.asked[2].scale, 0.75f);
}

TEST_F(TextureCacheTest, ARasterMadeElsewhereIsKeptOnlyForTheScaleItWasPlannedAt) {
  cache->SetScale(2);
  const TextureCache::RasterPlan plan = cache->PlanArt("Solid", -1);
  ASSERT_TRUE(plan);
  EXPECT_FLOAT_EQ(plan.scale, 1) << "half size at scale 2";
  auto raster = source.RasterizePicture("Solid", plan.scale);
  const TextureCache::UploadReady ready = TextureCache::ConvertForUpload(*raster);
  EXPECT_TRUE(ready.converted);
  EXPECT_FALSE(ready.opaque) << "its alpha is 200";
  ASSERT_TRUE(cache->AdoptArt(plan, raster, ready));
  EXPECT_FALSE(cache->PlanArt("Solid", -1)) << "kept: nothing left to make";
  const std::size_t asked = source.asked.size();
  EXPECT_EQ(cache->ForSprite(Named("Solid"), 0.5f).width, 10);
  EXPECT_EQ(source.asked.size(), asked) << "drawn from the adopted raster";
  EXPECT_FALSE(cache->AdoptArt(plan, source.RasterizePicture("Solid", plan.scale))) << "it has one already";

  const TextureCache::RasterPlan stale = cache->PlanArt("Solid", 0);
  cache->SetScale(3);
  EXPECT_FALSE(cache->AdoptArt(stale, source.RasterizePicture("Solid", stale.scale))) << "planned for another scale";
  EXPECT_EQ(cache->ForSprite(Named("Solid")).width, 30);
  EXPECT_FALSE(cache->PlanArt("Nowhere", 0)) << "an unknown name has nothing to make";
}

TEST_F(TextureCacheTest, AMaskLeavesThePixelsTheSourceKeepsAsTheyWere) {
  EXPECT_TRUE(cache->MaskForSprite(Named("Kept"), 0.5f));
  EXPECT_TRUE(cache->ForSprite(Named("Kept")));
  for (uint8_t v : source.kept->rgba) ASSERT_EQ(v, 100);
}

TEST_F(TextureCacheTest, UnknownNamesAndPicturesWithoutTheirPixelsDrawNothing) {
  LogCapture log;
  EXPECT_FALSE(cache->ForSprite(Named("Nowhere")));
  EXPECT_FALSE(cache->ForSprite(Named("Nowhere")));
  EXPECT_FALSE(cache->PrepareArt("Nowhere"));
  EXPECT_EQ(log.Count(LogLevel::Error, "no picture or sound named 'Nowhere'"), 1);
  EXPECT_TRUE(source.asked.empty()) << "an unknown name is never rasterized";

  EXPECT_FALSE(cache->ForSprite(Named("Short")));
  EXPECT_EQ(log.Count(LogLevel::Error, "'Short' came without its pixels"), 1);
}

// A release keeps a listed picture only if it was drawn (or made) since the release before:
// what a scene could show but did not is dropped, and made again once it shows.
TEST_F(TextureCacheTest, AReleaseDropsListedPicturesNotDrawnSinceTheOneBefore) {
  const std::set<std::string, std::less<>> keep = {"Solid", "Big"};
  EXPECT_TRUE(cache->ForSprite(Named("Solid")));
  EXPECT_TRUE(cache->PrepareArt("Big"));
  EXPECT_TRUE(cache->ForSprite(Named("Kept")));
  cache->ReleaseArtExcept(keep);
  EXPECT_TRUE(cache->HasArt("Solid"));
  EXPECT_TRUE(cache->HasArt("Big")) << "made ahead counts as made";
  EXPECT_FALSE(cache->HasArt("Kept")) << "not listed";

  EXPECT_TRUE(cache->ForSprite(Named("Solid")));  // only Solid is drawn until the next release
  cache->ReleaseArtExcept(keep);
  EXPECT_TRUE(cache->HasArt("Solid"));
  EXPECT_FALSE(cache->HasArt("Big")) << "listed, but not drawn since the last release";

  const std::size_t asked = source.asked.size();
  EXPECT_TRUE(cache->ForSprite(Named("Big")));
  EXPECT_EQ(source.asked.size(), asked + 1) << "made again when it shows";
  EXPECT_TRUE(cache->ForSprite(Named("Solid")));
  EXPECT_EQ(source.asked.size(), asked + 1) << "a kept picture is not made again";
}

// A frame that makes pictures first drops what is due to go: what it does not ask for itself
// when it shows another scene, what has gone unseen for the unseen time otherwise (a frame
// drawn after a long while, or seldom). Unless held, or unless pictures are kept: the old and
// the new are not all held at once. A panel's hold ends with its scene: asked for on the last
// scene's frame, it ends on another scene's first; asked for since (by the new scene), it stays.
TEST_F(TextureCacheTest, AFrameMakesItsPicturesWithoutThoseDueToGo) {
  enum class Hold { None, OnTheLastFrame, SinceTheLastFrame };
  struct Case {
    const char* what;
    double unseenSeconds;
    Hold held;
    bool anotherScene;
    double later;  // seconds after Big was last drawn
    bool bigWhileMaking;
    bool endPanelHolds = false;  // as a window does on another scene's first frame
  } cases[] = {{"another scene", 1.5, Hold::None, true, 0.1, false},
               {"the same scene, within the unseen time", 1.5, Hold::None, false, 0.1, true},
               {"the same scene, past the unseen time", 1.5, Hold::None, false, 2, false},
               {"another scene, keeping every picture", 0, Hold::None, true, 0.1, true},
               {"another scene, held for a panel", 1.5, Hold::OnTheLastFrame, true, 0.1, true},
               {"another scene, held for the last scene's panel", 1.5, Hold::OnTheLastFrame, true, 0.1, false, true},
               {"another scene, held for its own panel", 1.5, Hold::SinceTheLastFrame, true, 0.1, true, true},
               {"the same scene, its panel held past the unseen time", 1.5, Hold::OnTheLastFrame, false, 2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cache = std::make_unique<TextureCache>(renderer, source);
    cache->SetUnseenSeconds(c.unseenSeconds);
    cache->SetFrameTime(1);
    const TextureView big = cache->ForSprite(Named("Big"));
    ASSERT_TRUE(big);
    ASSERT_TRUE(cache->ForSprite(Named("Kept")));
    if (c.held == Hold::OnTheLastFrame) cache->HoldArt("Big", {});
    EXPECT_EQ(cache->DropUnseen(), 0u);
    if (c.held == Hold::SinceTheLastFrame) cache->HoldArt("Big", {});
    // The next frame: it shows Kept, and Solid, which is not made yet.
    cache->SetFrameTime(1 + c.later);
    if (c.anotherScene) cache->DropUnseenBeforeMaking();
    if (c.endPanelHolds && c.anotherScene) cache->EndPanelHolds();
    bool bigWhileMaking = false;
    source.beforeRaster = [&] { bigWhileMaking = cache->HasArt("Big"); };
    cache->DeferMisses(true);
    EXPECT_TRUE(cache->ForSprite(Named("Kept")));
    EXPECT_FALSE(cache->ForSprite(Named("Solid")));
    cache->DeferMisses(false);
    EXPECT_EQ(cache->MakeDeferred(), 1);
    source.beforeRaster = nullptr;
    EXPECT_EQ(bigWhileMaking, c.bigWhileMaking);
    EXPECT_TRUE(cache->HasArt("Kept")) << "asked for by the frame";
    EXPECT_EQ(cache->DropUnseen(), c.bigWhileMaking ? 0u : std::size_t{4} * big.width * big.height) << "the bytes dropped, told once";
    EXPECT_EQ(cache->DropUnseen(), 0u);
  }
}

// The drop before making is for the frame it was asked on: one with nothing to make drops
// nothing, and a later frame making a picture does not drop for it.
TEST_F(TextureCacheTest, TheDropBeforeMakingLastsOneFrame) {
  cache->SetFrameTime(1);
  ASSERT_TRUE(cache->ForSprite(Named("Big")));
  ASSERT_TRUE(cache->ForSprite(Named("Kept")));
  cache->SetFrameTime(1.1);
  cache->DropUnseenBeforeMaking();
  cache->DeferMisses(true);
  EXPECT_TRUE(cache->ForSprite(Named("Kept")));
  cache->DeferMisses(false);
  EXPECT_EQ(cache->MakeDeferred(), 0);
  EXPECT_TRUE(cache->HasArt("Big")) << "nothing to make: nothing dropped before it";
  cache->SetFrameTime(1.2);
  cache->DeferMisses(true);
  EXPECT_FALSE(cache->ForSprite(Named("Solid")));
  cache->DeferMisses(false);
  EXPECT_EQ(cache->MakeDeferred(), 1);
  EXPECT_TRUE(cache->HasArt("Big")) << "a frame after it";
}

// The texels of a texture drawn into its pixels (a streaming one), row after row.
std::vector<uint32_t> Texels(const TextureView& v) {
  void* p = nullptr;
  int pitch = 0;
  if (!v || SDL_LockTexture(v.texture, nullptr, &p, &pitch) != 0) return {};
  std::vector<uint32_t> texels(static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height));
  for (int y = 0; y < v.height; ++y) {
    std::memcpy(&texels[static_cast<std::size_t>(y * v.width)], static_cast<const uint8_t*>(p) + y * pitch, static_cast<std::size_t>(v.width) * 4);
  }
  SDL_UnlockTexture(v.texture);
  return texels;
}

// Pictures another scene's first frame makes side by side take over the textures of those it
// drops that have their sizes, and are drawn over them whole: each has the texels it has made
// alone, and nothing is made twice. The texture of a picture still held is not taken.
TEST_F(TextureCacheTest, PicturesMadeForAnotherSceneTakeOverTheTexturesDroppedForThem) {
  art::InstallArtMetrics();
  const art::GameAssetSource art;
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "the old pictures held" : "the old pictures dropped");
    TextureCache c(renderer, art), alone(renderer, art);
    for (TextureCache* x : {&c, &alone}) x->SetScale(0.25f);
    const auto makeTogether = [&c](std::initializer_list<const char*> names) {
      c.DeferMisses(true);
      for (const char* n : names) EXPECT_FALSE(c.ForSprite(Named(n))) << n;
      c.DeferMisses(false);
      EXPECT_EQ(c.MakeDeferred(), static_cast<int>(names.size()));
    };
    c.SetFrameTime(1);
    makeTogether({"flow/glass/back", "flow/glass/front"});  // both 105 x 140
    const TextureView back = c.ForSprite(Named("flow/glass/back"));
    if (held) {
      c.HoldArt("flow/glass/back", {});
      c.HoldArt("flow/glass/front", {});
    }
    EXPECT_EQ(c.DropUnseen(), 0u);
    c.SetFrameTime(1.1);
    c.DropUnseenBeforeMaking();
    const uint64_t uploads = c.uploadCount();
    makeTogether({"flow/glass/juice", "ui/coin"});  // 105 x 140 and another size
    EXPECT_EQ(c.uploadCount(), uploads + 2);
    EXPECT_EQ(c.HasArt("flow/glass/back"), held);
    EXPECT_EQ(c.HasArt("flow/glass/front"), held);
    EXPECT_EQ(c.ForSprite(Named("flow/glass/juice")).texture == back.texture, !held);
    for (const char* n : {"flow/glass/juice", "ui/coin"}) {
      const TextureView a = c.ForSprite(Named(n)), b = alone.ForSprite(Named(n));
      ASSERT_TRUE(a && b) << n;
      EXPECT_EQ(a.width, b.width) << n;
      EXPECT_EQ(a.height, b.height) << n;
      EXPECT_EQ(a.opaque, b.opaque) << n;
      const std::vector<uint32_t> texels = Texels(a);
      ASSERT_FALSE(texels.empty()) << n;
      EXPECT_TRUE(texels == Texels(b)) << n;
    }
    EXPECT_EQ(c.uploadCount(), uploads + 2) << "nothing made twice";
  }
}

// A picture about to cover the whole frame, made now, first lets go of the pictures it hides
// (unless held) and takes over the texture of one of its size: drawn over whole, it has the
// texels it has made alone. One made already leaves them as they are.
TEST_F(TextureCacheTest, APictureMadeToCoverTheFrameTakesTheRoomOfThoseItHides) {
  art::InstallArtMetrics();
  const art::GameAssetSource art;
  struct Case {
    const char* what;
    bool coverMade, held;
  } cases[] = {{"made now over pictures let go", false, false},
               {"made now over a held picture", false, true},
               {"made already", true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TextureCache c(renderer, art), alone(renderer, art);
    for (TextureCache* x : {&c, &alone}) x->SetScale(0.25f);
    c.SetFrameTime(1);
    // Hidden: one of the cover's size (105 x 140) and one of another.
    const Sprite back = Named("flow/glass/back"), coin = Named("ui/coin"), cover = Named("flow/glass/juice");
    const TextureView backView = c.ForSprite(back), coinView = c.ForSprite(coin);
    ASSERT_TRUE(backView && coinView);
    ASSERT_NE(coinView.width * coinView.height, backView.width * backView.height);
    if (k.coverMade) {
      ASSERT_TRUE(c.ForSprite(cover));
    }
    if (k.held) c.HoldArt("flow/glass/back", {});
    EXPECT_EQ(c.DropUnseen(), 0u);
    c.SetFrameTime(1.1);
    const TextureView made = c.ForCover({&cover}, {{&back}, {&coin}});
    ASSERT_TRUE(made);
    EXPECT_EQ(c.HasArt("flow/glass/back"), k.coverMade || k.held);
    EXPECT_EQ(c.HasArt("ui/coin"), k.coverMade);
    EXPECT_EQ(made.texture == backView.texture, !k.coverMade && !k.held);
    const TextureView own = alone.ForSprite(cover);
    ASSERT_TRUE(own);
    EXPECT_EQ(made.width, own.width);
    EXPECT_EQ(made.height, own.height);
    EXPECT_EQ(made.opaque, own.opaque);
    const std::vector<uint32_t> texels = Texels(made);
    ASSERT_FALSE(texels.empty());
    EXPECT_TRUE(texels == Texels(own));
    const auto bytes = [](const TextureView& v) { return std::size_t{4} * static_cast<std::size_t>(v.width * v.height); };
    EXPECT_EQ(c.DropUnseen(), k.coverMade ? 0u : bytes(coinView) + (k.held ? 0u : bytes(backView)))
        << "the bytes let go, told with the frame's drop";
  }
}

// A hold keeps a panel's picture through the unseen time until the panel opens: one the frames
// did not show when it was asked is held until a frame draws it, then goes as any picture does;
// one they showed stays held.
TEST_F(TextureCacheTest, AHeldPictureNotShownWhenAskedGoesAsAnyOnceDrawn) {
  struct Case {
    const char* what;
    bool shownWhenAsked, drawnAfter, keptPastUnseenTime;
  } cases[] = {{"made ahead, never drawn", false, false, true},
               {"made ahead, drawn once its panel opened", false, true, false},
               {"shown when asked, drawn on", true, true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    cache = std::make_unique<TextureCache>(renderer, source);
    cache->SetFrameTime(1);
    ASSERT_TRUE(cache->ForSprite(Named("Kept")));
    if (k.shownWhenAsked) {
      ASSERT_TRUE(cache->ForSprite(Named("Big")));
    }
    EXPECT_EQ(cache->DropUnseen(), 0u);
    cache->HoldArt("Big", {});
    cache->SetFrameTime(1.1);
    if (!k.shownWhenAsked) {
      ASSERT_TRUE(cache->PrepareArt("Big"));  // made ahead between frames
    }
    EXPECT_EQ(cache->DropUnseen(), 0u);
    cache->SetFrameTime(2);
    if (k.drawnAfter) {
      ASSERT_TRUE(cache->ForSprite(Named("Big")));
    }
    EXPECT_EQ(cache->DropUnseen(), 0u);
    cache->SetFrameTime(4);  // 2 s later, within the hold's 10 s
    cache->DropUnseen();
    EXPECT_EQ(cache->HasArt("Big"), k.keptPastUnseenTime);
  }
}

TEST_F(TextureCacheTest, PreparingRasterizesNothingUntilTheFirstDraw) {
  BackendAssetService service(source, *cache, nullptr);
  for (const char* name : {"Solid", "Big", "Kept"}) service.Prepare(name);
  EXPECT_EQ(service.preparedPictures(), 3);
  EXPECT_FALSE(service.WarmUp()) << "pictures are not made ahead";
  EXPECT_TRUE(source.asked.empty()) << "a scene load rasterizes nothing";
  EXPECT_TRUE(cache->ForSprite(Named("Big")));
  ASSERT_EQ(source.asked.size(), 1u);
  EXPECT_EQ(source.asked[0].name, "Big");
}

// A picture taller than one band of the upload keeps every pixel, across the band's seams, and
// is opaque only if every pixel is, the last band's included.
TEST_F(TextureCacheTest, BigPicturesArriveWholeAndTheirOpacityIsSeen) {
  constexpr int kW = 300, kH = 500;  // several bands of rows and a part band at the end
  for (const bool translucentCorner : {false, true}) {
    auto tex = std::make_shared<Texture2D>();
    tex->width = kW;
    tex->height = kH;
    tex->rgba.resize(static_cast<std::size_t>(kW * kH) * 4);
    for (int i = 0; i < kW * kH; ++i) {
      uint8_t* p = &tex->rgba[static_cast<std::size_t>(i) * 4];
      p[0] = static_cast<uint8_t>(i * 7);
      p[1] = static_cast<uint8_t>(i / kW);
      p[2] = static_cast<uint8_t>(i % 251);
      p[3] = 255;
    }
    if (translucentCorner) tex->rgba.back() = 254;
    auto d = std::make_shared<SpriteData>();
    d->texture = tex;
    const TextureView v = cache->ForSprite(Sprite(d));
    ASSERT_TRUE(v);
    EXPECT_EQ(v.opaque, !translucentCorner);
    for (const int top : {0, 200, 400, kH - 64}) {
      SDL_SetTextureBlendMode(v.texture, SDL_BLENDMODE_NONE);
      const SDL_Rect from{kW - 64, top, 64, 64};
      ASSERT_EQ(SDL_RenderCopy(renderer, v.texture, &from, nullptr), 0);
      for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
          const uint8_t* p = &tex->rgba[(static_cast<std::size_t>(top + y) * kW + static_cast<std::size_t>(kW - 64 + x)) * 4];
          const uint32_t want = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
          const uint32_t got = static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
          ASSERT_EQ(got, want) << "at " << kW - 64 + x << "," << top + y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace fp::sdl::test
