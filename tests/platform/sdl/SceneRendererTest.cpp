// The renderer as a player sees it: structure of the frame, not golden pixels.
#include "platform/sdl/SceneRenderer.h"

#include <set>

#include "DemoScene.h"
#include "RenderFixture.h"
#include "platform/assets/ImageDecoder.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fp::sdl::test {
namespace {

// Fully saturated, opaque colours, so SolidSprite writes 255 in one channel and 0 in the other
// two, and a blend or a wrong layer shows up clearly in the checks below.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// The three colour checks leave a wide gap on purpose: a half-and-half mix such as (128, 0, 128)
// is neither red nor blue, so a test that expects a solid colour fails on a blended pixel.
bool IsRed(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool IsGreen(Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; }
bool IsBlue(Rgb c) { return c.b > 200 && c.r < 60 && c.g < 60; }
bool IsBlack(Rgb c) { return c.r < 20 && c.g < 20 && c.b < 20; }

using RendererTest = RenderFixture;

// Checks the frame by loose measures, so the demo scene can be restyled without breaking the test:
// how much is black, how many colours there are, and the renderer's own counts of what it drew.
TEST_F(RendererTest, DemoSceneFillsTheFrameWithManyColours) {
  Show([](Scene& s) { BuildDemoScene(s); });
  h.Step(20);
  Draw();
  std::set<int> colours;
  int black = 0;
  for (int y = 0; y < frame->height; y += 7) {
    for (int x = 0; x < frame->width; x += 7) {
      const Rgb c = At(x, y);
      if (IsBlack(c)) ++black;
      // Each channel drops to 3 bits (0 to 7) and takes its own 5-bit field, so near shades count
      // as one colour. For example (255, 128, 0) gives 7, 4 and 0, and the key 7 * 1024 + 4 * 32 =
      // 7296.
      colours.insert((c.r / 32) << 10 | (c.g / 32) << 5 | (c.b / 32));
    }
  }
  // Same stride as the sampling loop: at 1080 x 1920 this is 154 * 274 / 10, so fewer than 4219 of
  // the sampled pixels may be black.
  EXPECT_LT(black, (frame->width / 7) * (frame->height / 7) / 10) << "the background covers the frame";
  EXPECT_GT(colours.size(), 40u);
  const auto& st = backend->sceneRenderer().stats();
  EXPECT_GE(st.sprites, 8);
  EXPECT_EQ(st.maskGroups, 1);
  EXPECT_GT(st.particles, 0);
  EXPECT_GE(st.images, 6);
  EXPECT_GE(st.texts, 4);
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

TEST_F(RendererTest, NothingLoadedDrawsABlackFrame) {
  Draw();
  // Threshold 0 counts a pixel as soon as one channel is 1, so this asks for exact black over the
  // whole frame.
  EXPECT_EQ(LitPixels(0, 0, 1080, 1920, 0), 0);
}

TEST_F(RendererTest, MovingASpriteMovesItsPixels) {
  GameObject* box = nullptr;
  Show([&](Scene& s) { box = &AddSolid(s, "Box", kRed, {0, 0}); });
  Draw();
  EXPECT_TRUE(IsRed(AtWorld({0, 0})));
  EXPECT_TRUE(IsBlack(AtWorld({3, 2})));
  // The transform is changed without a step of the engine in between, so the next Draw has to pick
  // up the new place itself, and also clear the old one.
  box->transform().localPosition = {3, 2, 0};
  Draw();
  EXPECT_TRUE(IsBlack(AtWorld({0, 0})));
  EXPECT_TRUE(IsRed(AtWorld({3, 2})));
  // The sprite is one unit wide: 96 pixels at this scale.
  EXPECT_TRUE(IsRed(AtWorld({3.45f, 2})));
  // The box now spans x from 2.5 to 3.5, so its right edge is at frame column 876. The two probes
  // land on columns 871 and 880, a few pixels to either side of it.
  EXPECT_TRUE(IsBlack(AtWorld({3.55f, 2})));
}

TEST_F(RendererTest, ScaleRotationAndTintFollowTheTransform) {
  GameObject* box = nullptr;
  // A white sprite, so that the colour seen on the frame comes from the tint alone.
  Show([&](Scene& s) { box = &AddSolid(s, "Box", Color::white(), {0, 0}); });
  // Three units by one: the box reaches 1.5 to each side but only 0.5 up and down. That is why
  // (1.3, 0) is inside and (0, 0.8) is outside, until the quarter turn swaps the two.
  box->transform().localScale = {3, 1, 1};
  box->GetComponent<SpriteRenderer>()->color = kBlue;
  Draw();
  EXPECT_TRUE(IsBlue(AtWorld({1.3f, 0})));
  EXPECT_TRUE(IsBlack(AtWorld({0, 0.8f})));
  box->transform().localEulerAngles = {0, 0, 90};
  Draw();
  EXPECT_TRUE(IsBlack(AtWorld({1.3f, 0})));
  EXPECT_TRUE(IsBlue(AtWorld({0, 1.3f})));
  // Both probes are about 1.27 from the centre. The first lies along the turned long side, which
  // reaches 1.5; the second lies across it, where the box reaches only 0.5. A turn the wrong way
  // round would swap the results.
  box->transform().localEulerAngles = {0, 0, 45};
  Draw();
  EXPECT_TRUE(IsBlue(AtWorld({0.9f, 0.9f})));
  EXPECT_TRUE(IsBlack(AtWorld({0.9f, -0.9f})));
}

TEST_F(RendererTest, HalfTransparentTintBlendsWithWhatIsBehind) {
  Show([&](Scene& s) {
    AddSolid(s, "Back", kRed, {0, 0}, 2, 0);
    // The front sprite has the higher order and half alpha, so the centre should be 0.5 * 255 of
    // blue plus 0.5 * 255 of the red behind, about 128 each.
    AddSolid(s, "Front", kBlue, {0, 0}, 1, 1).GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0.5f};
  });
  Draw();
  const Rgb c = AtWorld({0, 0});
  EXPECT_NEAR(c.r, 128, 8);
  EXPECT_NEAR(c.b, 128, 8);
}

struct HiddenCase {
  const char* name;
  // Gets both objects, so a case can hide the box itself or act on its parent; each case uses just
  // the one it needs.
  std::function<void(GameObject& parent, GameObject& box)> hide;
};

class HiddenTest : public RenderFixture, public ::testing::WithParamInterface<HiddenCase> {};

// Draws the box visibly first and asserts that it is red. Without that, a box that never showed
// would pass every case.
TEST_P(HiddenTest, DrawsNothing) {
  GameObject* parent = nullptr;
  GameObject* box = nullptr;
  Show([&](Scene& s) {
    parent = &s.CreateObject("Parent");
    box = &AddSolid(s, "Box", kRed, {0, 0});
    box->transform().SetParent(&parent->transform());
  });
  Draw();
  ASSERT_TRUE(IsRed(AtWorld({0, 0})));
  GetParam().hide(*parent, *box);
  Draw();
  EXPECT_TRUE(IsBlack(AtWorld({0, 0})));
}

// The case name becomes the last part of the test's name, so it must be unique and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(
    Renderer, HiddenTest,
    ::testing::Values(HiddenCase{"InactiveObject", [](GameObject&, GameObject& b) { b.SetActive(false); }},
                      HiddenCase{"InactiveParent", [](GameObject& p, GameObject&) { p.SetActive(false); }},
                      HiddenCase{"DisabledRenderer",
                                 [](GameObject&, GameObject& b) { b.GetComponent<SpriteRenderer>()->set_enabled(false); }},
                      HiddenCase{"ClearColour",
                                 [](GameObject&, GameObject& b) { b.GetComponent<SpriteRenderer>()->color = Color::clear(); }},
                      HiddenCase{"NoSprite", [](GameObject&, GameObject& b) { b.GetComponent<SpriteRenderer>()->sprite = {}; }}),
    [](const auto& p) { return std::string(p.param.name); });

// Changes one sort key at a time on two sprites in the same place and keeps the earlier changes,
// so each step shows which key outranks the ones set before it.
TEST_F(RendererTest, SortingLayerThenOrderThenHierarchy) {
  SpriteRenderer *a = nullptr, *b = nullptr;
  Show([&](Scene& s) {
    a = AddSolid(s, "A", kRed, {0, 0}).GetComponent<SpriteRenderer>();
    b = AddSolid(s, "B", kGreen, {0, 0}).GetComponent<SpriteRenderer>();
  });
  Draw();
  EXPECT_TRUE(IsGreen(AtWorld({0, 0}))) << "same order: later in the hierarchy draws on top";
  a->sortingOrder = 5;
  Draw();
  EXPECT_TRUE(IsRed(AtWorld({0, 0}))) << "higher order on top";
  // Only the layer of b changes here: its order is still 0 against the 5 of a, so green on top can
  // come only from the layer.
  b->sortingLayerName = "UISort";
  Draw();
  EXPECT_TRUE(IsGreen(AtWorld({0, 0}))) << "a later layer beats any order";
  b->sortingLayerName = "Background";
  Draw();
  EXPECT_TRUE(IsRed(AtWorld({0, 0})));
}

// Two overlapping sprites, A (red) made first, B (green) second: which one shows on top.
struct DepthCase {
  const char* name;
  float zA, zB;        // local z of each sprite
  int orderA, orderB;  // sorting orders
  float parentZA;      // z of a parent A sits under (depth adds up)
  bool aOnTop;
};

class DepthTest : public RenderFixture, public ::testing::WithParamInterface<DepthCase> {};

// Smaller z is nearer to the camera and draws on top, but only between sprites of equal layer and
// order; with equal z as well, the later one in the hierarchy wins.
TEST_P(DepthTest, EqualLayerAndOrderSortByDistanceToTheCamera) {
  const DepthCase& c = GetParam();
  Show([&](Scene& s) {
    GameObject& parent = s.CreateObject("Parent");
    parent.transform().localPosition = {0, 0, c.parentZA};
    GameObject& a = AddSolid(s, "A", kRed, {0, 0}, 1, c.orderA);
    a.transform().SetParent(&parent.transform());
    // Set after SetParent, so the value is relative to the parent whatever the reparenting did to
    // it. The depth that counts is then parentZA + zA.
    a.transform().localPosition = {0, 0, c.zA};
    GameObject& b = AddSolid(s, "B", kGreen, {0, 0}, 1, c.orderB);
    b.transform().localPosition = {0, 0, c.zB};
  });
  Draw();
  const Rgb top = AtWorld({0, 0});
  EXPECT_TRUE(c.aOnTop ? IsRed(top) : IsGreen(top)) << top.r << "," << top.g << "," << top.b;
}

// The two parent cases are chosen so that the local z alone would give the opposite answer. In
// ParentDepthAddsUp, A is at -1 + 0.5 = -0.5, nearer than B at -0.2; in ParentDepthPushesBack it
// is at 1 - 0.5 = 0.5, farther than B.
INSTANTIATE_TEST_SUITE_P(
    Renderer, DepthTest,
    ::testing::Values(DepthCase{"EqualZKeepsHierarchyOrder", 0, 0, 0, 0, 0, false},
                      DepthCase{"NearerFirstChildDrawsOnTop", -0.01f, 0, 0, 0, 0, true},
                      DepthCase{"NearerLaterChildDrawsOnTop", 0, -0.01f, 0, 0, 0, false},
                      DepthCase{"SmallStepsOfALayeredGlass", -0.02f, -0.01f, 0, 0, 0, true},
                      DepthCase{"FartherStaysBehind", 0.5f, 0, 0, 0, 0, false},
                      DepthCase{"OrderBeatsDepth", -5, 0, 0, 1, 0, false},
                      DepthCase{"HigherOrderWinsWhenFarther", 5, 0, 1, 0, 0, true},
                      DepthCase{"ParentDepthAddsUp", 0.5f, -0.2f, 0, 0, -1, true},
                      DepthCase{"ParentDepthPushesBack", -0.5f, -0.2f, 0, 0, 1, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RendererTest, FlipsMirrorThePicture) {
  SpriteRenderer* sr = nullptr;
  Show([&](Scene& s) {
    GameObject& go = s.CreateObject("Two");
    sr = &go.AddComponent<SpriteRenderer>();
    // Two units wide, so each colour covers one whole unit and the probes at -0.5 and 0.5 fall in
    // the middle of a half.
    sr->sprite = SolidSprite(kRed, 2, kGreen);  // red left, green right
  });
  Draw();
  EXPECT_TRUE(IsRed(AtWorld({-0.5f, 0})));
  EXPECT_TRUE(IsGreen(AtWorld({0.5f, 0})));
  sr->flipX = true;
  Draw();
  EXPECT_TRUE(IsGreen(AtWorld({-0.5f, 0})));
  EXPECT_TRUE(IsRed(AtWorld({0.5f, 0})));
}

TEST_F(RendererTest, TextureOffsetScrollsAndWraps) {
  SpriteRenderer* sr = nullptr;
  Show([&](Scene& s) {
    GameObject& go = s.CreateObject("Belt");
    sr = &go.AddComponent<SpriteRenderer>();
    sr->sprite = SolidSprite(kRed, 2, kGreen);
  });
  // The sprite spans x from -1 to 1, so a point samples the picture at (x + 1) / 2 plus the
  // offset, wrapped to 0..1. At x = -0.5 that is 0.25 + 0.5 = 0.75, in the green half; at x = 0.5
  // it is 1.25, which wraps to 0.25, in the red half.
  sr->material.SetTextureOffset("_MainTex", {0.5f, 0});
  Draw();
  EXPECT_TRUE(IsGreen(AtWorld({-0.5f, 0})));
  EXPECT_TRUE(IsRed(AtWorld({0.5f, 0})));
  // Works as an offset of 0.25, which leaves the seams off centre: x = -0.9 samples 0.30 (red), x
  // = -0.1 samples 0.70 (green) and x = 0.9 samples 0.20 (red again, past the wrap).
  sr->material.SetTextureOffset("_MainTex", {1.25f, 0});  // a quarter turn past a whole one
  Draw();
  EXPECT_TRUE(IsRed(AtWorld({-0.9f, 0})));
  EXPECT_TRUE(IsGreen(AtWorld({-0.1f, 0})));
  EXPECT_TRUE(IsRed(AtWorld({0.9f, 0})));
}

TEST_F(RendererTest, TiledRepeatsAndSlicedStretches) {
  SpriteRenderer* sr = nullptr;
  Show([&](Scene& s) {
    GameObject& go = s.CreateObject("Tiles");
    sr = &go.AddComponent<SpriteRenderer>();
    sr->sprite = SolidSprite(kRed, 1, kGreen);
    sr->drawMode = SpriteDrawMode::Tiled;
    // The picture is one unit wide, so tiling fills -2 to 2 with four copies, each red for its
    // first half unit and green for its second. The probes below hit the middle of each half.
    sr->size = {4, 1};
  });
  Draw();
  for (float x : {-1.75f, -0.75f, 0.25f, 1.25f}) EXPECT_TRUE(IsRed(AtWorld({x, 0}))) << x;
  for (float x : {-1.25f, -0.25f, 0.75f, 1.75f}) EXPECT_TRUE(IsGreen(AtWorld({x, 0}))) << x;
  // The same size now holds one picture stretched four times: red from -2 to 0 and green from 0 to
  // 2, with nothing at 2.1.
  sr->drawMode = SpriteDrawMode::Sliced;
  Draw();
  EXPECT_TRUE(IsRed(AtWorld({-1.0f, 0})));
  EXPECT_TRUE(IsGreen(AtWorld({1.0f, 0})));
  EXPECT_TRUE(IsBlack(AtWorld({2.1f, 0})));
}

// A picture of a different colour at every texel, `units` world units wide: stretched, its
// pixels show every step of the stretch.
Sprite BlendSprite(float units) {
  auto tex = std::make_shared<Texture2D>();
  tex->width = tex->height = 16;
  tex->rgba.resize(16 * 16 * 4);
  for (int i = 0; i < 16 * 16; ++i) {
    uint8_t* p = &tex->rgba[static_cast<std::size_t>(i) * 4];
    // Red steps by 16 along x and green by 16 along y, so neighbouring texels differ in a known
    // way. Blue jumps by 37 and wraps (texel 7 gives 259 % 256 = 3); as 37 is odd, it takes 256
    // different values over the 256 texels.
    p[0] = static_cast<uint8_t>(i % 16 * 16);
    p[1] = static_cast<uint8_t>(i / 16 * 16);
    p[2] = static_cast<uint8_t>(i * 37 % 256);
    p[3] = 255;
  }
  return Sprite::FromTexture(tex, 16.0f / units);
}

// A small sprite moving along a stretched picture's edge changes an area that cuts the
// picture: the picture is drawn again in that area only. A second backend draws every frame
// whole; frame by frame, both frames are the same.
TEST_F(RendererTest, AStretchedPictureCutByAChangedAreaLooksAsDrawnWhole) {
  const struct {
    const char* name;
    Color tint;
    bool tiled;
  } cases[] = {
      {"opaque", Color::white(), false},
      {"half transparent", {1, 1, 1, 0.5f}, false},
      {"tinted", {1, 0.6f, 0.3f, 1}, false},
      {"tiled", Color::white(), true},
  };
  auto whole = HeadlessBackend(h, assets);  // lives as long as the engine's asset service is its
  for (const auto& c : cases) {
    GameObject* mover = nullptr;
    // Each case loads a new scene, so the pointer to the mover is set again here and is not
    // carried over from the case before.
    Show([&](Scene& s) {
      AddSolid(s, "Under", kRed, {0, 0}, 8, -1);
      GameObject& go = s.CreateObject("Picture");
      auto& sr = go.AddComponent<SpriteRenderer>();
      // 3.3 units are 316.8 frame pixels for 16 texels, so neither the picture's edges nor its
      // texels fall on whole pixels, and an area drawn with a slightly different stretch would
      // show. The left edge at x = -1.65 runs through the mover, which spans -1.75 to -1.45.
      sr.sprite = BlendSprite(3.3f);
      sr.color = c.tint;
      if (c.tiled) {
        sr.drawMode = SpriteDrawMode::Tiled;
        sr.size = {4.1f, 2.7f};
      }
      AddSolid(s, "Still", kBlue, {-1.6f, 0.7f}, 0.2f, 1);  // the mover's neighbour in drawing order
      mover = &AddSolid(s, "Mover", kGreen, {-1.6f, 0.3f}, 0.3f, 2);
    });
    // The painter's count runs on from case to case, so only the difference over this case's draws
    // is checked.
    const uint64_t before = backend->sceneRenderer().painter().wholeStretches();
    for (int i = 0; i < 4; ++i) {
      // 0.07 units are 6.72 frame pixels, so the mover sits at a different fraction of a pixel on
      // each step and the changed area is rounded differently.
      mover->transform().localPosition.y -= 0.07f;
      h.Step();
      Draw();
      // Forces the second backend to draw everything, which makes its frame the reference for the
      // partly redrawn one.
      whole->RedrawAll();
      whole->Render();
      if (i == 0) continue;  // drawn whole: its pictures are new
      // The mover is about 29 pixels wide, so 100 leaves room for the old place, the new place and
      // some margin, but not for the picture, which is over 300 wide.
      for (const SDL_Rect& area : backend->sceneRenderer().lastAreas()) {
        EXPECT_LT(area.w, 100) << c.name << ": only around the mover";
      }
      const std::string differ = FrameDifference(*frame, *whole->CaptureFrame());
      EXPECT_TRUE(differ.empty()) << c.name << ", step " << i << ": " << differ;
    }
    EXPECT_GE(backend->sceneRenderer().painter().wholeStretches() - before, 3u) << c.name;
  }
}

// A change redraws its own place, not that of its neighbours in drawing order (their pixels
// stay as they were), unless they change places with it. A second backend draws every frame
// whole; frame by frame, both frames are the same.
TEST_F(RendererTest, AChangeRedrawsItsOwnPlaceNotItsNeighbours) {
  const struct {
    const char* name;
    bool swap;  // the two small ones change places in drawing order instead of one moving
  } cases[] = {{"moved", false}, {"swapped", true}};
  auto whole = HeadlessBackend(h, assets);  // lives as long as the engine's asset service is its
  for (const auto& c : cases) {
    SpriteRenderer* small = nullptr;
    Show([&](Scene& s) {
      GameObject& go = s.CreateObject("Big");  // drawn before the small one, and under it
      auto& big = go.AddComponent<SpriteRenderer>();
      big.sprite = BlendSprite(4);
      small = AddSolid(s, "Small", kGreen, {1, 1}, 0.3f, 1).GetComponent<SpriteRenderer>();
      AddSolid(s, "Over", kBlue, {1.15f, 1.1f}, 0.3f, 2);  // drawn after it, over part of it
    });
    for (int i = 0; i < 4; ++i) {
      if (c.swap) {
        // The sprite Over has order 2, so going between 1 and 3 puts the small one under it and
        // above it in turn. Nothing moves, but the pixels where the two overlap change.
        small->sortingOrder = small->sortingOrder == 1 ? 3 : 1;
      } else {
        small->transform().localPosition.x += 0.05f;
      }
      h.Step();
      Draw();
      whole->RedrawAll();
      whole->Render();
      if (i == 0) continue;  // drawn whole: its pictures are new
      long pixels = 0;
      // Areas that overlap would be counted twice, so the sum can only overstate what was redrawn,
      // and the upper limit below stays valid.
      for (const SDL_Rect& area : backend->sceneRenderer().lastAreas()) pixels += static_cast<long>(area.w) * area.h;
      EXPECT_GT(pixels, 0) << c.name;
      // The big picture covers 384 x 384 pixels, about 147,000, and a small sprite about 29 x 29.
      // The limit of 4900 therefore fails as soon as the big one is redrawn whole.
      EXPECT_LT(pixels, 70 * 70) << c.name << ": only around the small ones, not the big picture";
      const std::string differ = FrameDifference(*frame, *whole->CaptureFrame());
      EXPECT_TRUE(differ.empty()) << c.name << ", step " << i << ": " << differ;
    }
  }
}

TEST_F(RendererTest, RuntimeTextureIsUploadedAgainWhenItsVersionChanges) {
  std::shared_ptr<Texture2D> tex;
  Show([&](Scene& s) {
    GameObject& go = s.CreateObject("Photo");
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.sprite = SolidSprite(kRed, 2);
    // Shares the very texture the sprite draws from, so the edits below reach the renderer's
    // source picture without a new sprite.
    tex = sr.sprite.data()->texture;
  });
  Draw();
  EXPECT_TRUE(IsRed(AtWorld({0, 0})));
  // Walks the pixels four bytes at a time and turns red (255, 0, 0) into blue (0, 0, 255), leaving
  // green and alpha alone.
  for (std::size_t i = 0; i < tex->rgba.size(); i += 4) {
    tex->rgba[i] = 0;
    tex->rgba[i + 2] = 255;
  }
  Draw();
  EXPECT_TRUE(IsRed(AtWorld({0, 0}))) << "same version: the uploaded texture is reused";
  // The version is the only sign that the pixels have changed: whoever edits a texture in place
  // must raise it, or the old upload stays on the frame.
  ++tex->version;
  Draw();
  EXPECT_TRUE(IsBlue(AtWorld({0, 0})));
}

TEST_F(RendererTest, ASpriteOfARefusedPictureDrawsNothing) {
  LogCapture log;
  const std::vector<uint8_t> garbage{0x13, 0x37, 0xde, 0xad, 0xbe, 0xef, 0, 1, 2};
  const auto tex = DecodeImage(garbage);
  EXPECT_FALSE(tex);
  Show([&](Scene& s) {
    GameObject& go = s.CreateObject("Photo");
    go.transform().localPosition = {3, 3, 0};
    // The failed decode's null texture goes straight into the sprite, as it would in a caller that
    // does not check; the draw must get through it.
    go.AddComponent<SpriteRenderer>().sprite = Sprite::FromTexture(tex, 16);
  });
  Draw();
  // World (3, 3) is frame pixel (828, 672), and the searched square reaches 100 pixels to each
  // side of it.
  EXPECT_EQ(LitPixels(540 + 288 - 100, 960 - 288 - 100, 200, 200), 0);
}

// A mask (a 2-unit square at x = -1) over a wide masked sprite.
class MaskTest : public RenderFixture {
 protected:
  // Sets mask and masked for the test to change afterwards. The mask covers x from -2 to 0 and y
  // from -1 to 1, the green sprite reaches 3 units each way, and the red one lies over its upper
  // part without any mask interaction.
  void Build(SpriteMaskInteraction interaction) {
    Show([&](Scene& s) {
      GameObject& m = s.CreateObject("Mask");
      m.transform().localPosition = {-1, 0, 0};
      mask = &m.AddComponent<SpriteMask>();
      mask->sprite = SolidSprite(Color::white(), 2);
      masked = AddSolid(s, "Juice", kGreen, {0, 0}, 6, 1).GetComponent<SpriteRenderer>();
      masked->maskInteraction = interaction;
      AddSolid(s, "Plain", kRed, {0, 2.5f}, 1, 2);
    });
  }
  SpriteMask* mask = nullptr;
  SpriteRenderer* masked = nullptr;
};

TEST_F(MaskTest, InsideMaskShowsOnlyWhereTheMaskIs) {
  Build(SpriteMaskInteraction::VisibleInsideMask);
  Draw();
  EXPECT_TRUE(IsGreen(AtWorld({-1, 0})));
  EXPECT_TRUE(IsGreen(AtWorld({-1.9f, 0.9f})));
  EXPECT_TRUE(IsBlack(AtWorld({1, 0})));
  EXPECT_TRUE(IsBlack(AtWorld({-1, 1.5f})));
  EXPECT_TRUE(IsRed(AtWorld({0, 2.5f}))) << "unmasked sprites are not clipped";
  // The green sprite now spans x from 3 to 9, while the mask ends at 0, so the two have no pixel
  // in common and the group has nothing to show.
  masked->transform().localPosition = {6, 0, 0};  // now entirely beside the mask
  Draw();
  // The subtracted rect is exactly the red sprite: one unit (96 pixels) around world (0, 2.5),
  // which is frame pixel (540, 720). Whatever is left over would be green that escaped the mask.
  EXPECT_EQ(LitPixels(0, 0, 1080, 1920, 100) - LitPixels(492, 672, 96, 96, 100), 0) << "only the red sprite shows";
}

TEST_F(MaskTest, OutsideMaskShowsEverywhereElse) {
  Build(SpriteMaskInteraction::VisibleOutsideMask);
  Draw();
  EXPECT_TRUE(IsBlack(AtWorld({-1, 0})));
  EXPECT_TRUE(IsGreen(AtWorld({1, 0})));
  EXPECT_TRUE(IsGreen(AtWorld({-1, 1.5f})));
}

TEST_F(MaskTest, MaskFollowsItsTransformAndOnlyLiveMasksClip) {
  Build(SpriteMaskInteraction::VisibleInsideMask);
  mask->transform().localPosition = {1, 0, 0};
  Draw();
  EXPECT_TRUE(IsBlack(AtWorld({-1, 0})));
  EXPECT_TRUE(IsGreen(AtWorld({1, 0})));
  // With no mask left, a sprite visible inside masks must vanish; it does not fall back to being
  // drawn unclipped.
  mask->set_enabled(false);
  Draw();
  EXPECT_TRUE(IsBlack(AtWorld({1, 0}))) << "no live mask: nothing is inside one";
}

TEST_F(MaskTest, AMaskGrowingAFewPixelsAFrameDoesNotRemakeTheCompositorEachFrame) {
  Build(SpriteMaskInteraction::VisibleInsideMask);
  for (int step = 0; step <= 40; ++step) {
    const float scale = 1.0f + 0.025f * static_cast<float>(step);  // the mask grows to twice its size
    mask->transform().localScale = {scale, scale, 1};
    Draw();
    EXPECT_TRUE(IsGreen(AtWorld({-1, 0}))) << step;
    // The mask's right edge is at -1 + scale, so the probe stays 5% of the half width beyond it,
    // from about 5 pixels at first to 10 at the end. The green sprite reaches x = 3, so black here
    // means it was clipped.
    EXPECT_TRUE(IsBlack(AtWorld({-1 + 1.05f * scale, 0}))) << step << ": clipped just beside the mask";
  }
  const MaskCompositor& pool = backend->sceneRenderer().maskCompositor();
  // Growing by a quarter at a time, doubling takes four enlargements (1.25 to the fourth is 2.44),
  // well within 8, while following each new size would take about one per step.
  EXPECT_LE(pool.poolsMade(), 8) << "grown ahead a quarter at a time, not to each new size";
  EXPECT_LE(pool.poolWidth(), 1080);
  EXPECT_LE(pool.poolHeight(), 1920);
}

TEST_F(MaskTest, CustomRangeLimitsWhichSpritesAreClipped) {
  Build(SpriteMaskInteraction::VisibleInsideMask);
  mask->isCustomRangeActive = true;
  mask->backSortingOrder = 0;
  // The range leaves out its back order and includes its front one: (0, 1] takes in the sprite of
  // order 1.
  mask->frontSortingOrder = 1;  // covers order 1, the masked sprite
  Draw();
  EXPECT_TRUE(IsGreen(AtWorld({-1, 0})));
  mask->frontSortingOrder = 0;  // (0, 0]: covers nothing
  Draw();
  EXPECT_TRUE(IsBlack(AtWorld({-1, 0})));
}

TEST_F(MaskTest, TranslucentMaskedSpriteBlendsInsideOnly) {
  Show([&](Scene& s) {
    AddSolid(s, "Under", kRed, {0, 0}, 8, 0);
    GameObject& m = s.CreateObject("Mask");
    m.transform().localPosition = {-1, 0, 0};
    m.AddComponent<SpriteMask>().sprite = SolidSprite(Color::white(), 2);
    auto* sr = AddSolid(s, "Juice", kBlue, {0, 0}, 6, 1).GetComponent<SpriteRenderer>();
    sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // Half-transparent blue over red gives about (128, 0, 128) inside the mask. If compositing
    // touched the ground outside it, the red at (1, 0) would change.
    sr->color = {1, 1, 1, 0.5f};
  });
  Draw();
  const Rgb inside = AtWorld({-1, 0});
  EXPECT_NEAR(inside.r, 128, 10);
  EXPECT_NEAR(inside.b, 128, 10);
  EXPECT_TRUE(IsRed(AtWorld({1, 0}))) << "outside the mask what is behind stays untouched";
}

// A turned mask (soft, part-covering edges) over translucent sprites on a coloured ground: the
// frame composed in memory has the same pixels as one composed with the blend modes.
TEST_F(MaskTest, ComposedInMemoryLooksAsBlended) {
  auto blending = HeadlessBackend(h, assets);
  // Only the way of composing differs between the two backends; both draw the same engine's scene,
  // so a difference in pixels comes from that.
  blending->sceneRenderer().ComposeMasksInMemory(false);
  for (const SpriteMaskInteraction interaction : {SpriteMaskInteraction::VisibleInsideMask, SpriteMaskInteraction::VisibleOutsideMask}) {
    Show([&](Scene& s) {
      AddSolid(s, "Under", {0.9f, 0.5f, 0.2f, 1}, {0, 0}, 8, 0);
      GameObject& m = s.CreateObject("Mask");
      m.transform().localPosition = {-0.7f, 0.3f, 0};
      // The odd angle and the uneven scale make the mask's edges cross pixels at a slant, so many
      // pixels are covered only in part, where rounding in the two ways could drift apart.
      m.transform().localEulerAngles = {0, 0, 23};
      m.transform().localScale = {1.37f, 0.81f, 1};
      // The mask's left half has alpha 0.7 and its right half is opaque, so both partial and full
      // mask values are compared.
      m.AddComponent<SpriteMask>().sprite = SolidSprite({1, 1, 1, 0.7f}, 2, Color::white());
      for (int i = 0; i < 3; ++i) {
        const Color c[] = {kBlue, kGreen, {1, 1, 1, 1}};
        auto* sr = AddSolid(s, "Juice" + std::to_string(i), c[i], {-1.2f + 0.6f * static_cast<float>(i), 0.1f * static_cast<float>(i)},
                            1.3f, 1 + i).GetComponent<SpriteRenderer>();
        sr->maskInteraction = interaction;
        // Alpha rises from 0.35 to 0.65 to 0.95, and the sprites overlap, so the result depends on
        // blending them in order inside the group.
        sr->color = {1, 0.8f, 1, 0.35f + 0.3f * static_cast<float>(i)};
        sr->transform().localEulerAngles = {0, 0, -11.0f * static_cast<float>(i)};
      }
    });
    backend->RedrawAll();
    Draw();
    blending->RedrawAll();
    blending->Render();
    const std::string differ = FrameDifference(*frame, *blending->CaptureFrame());
    EXPECT_TRUE(differ.empty()) << static_cast<int>(interaction) << ": " << differ;
  }
  // One group for each of the two interactions, counted on each backend by its own method. This
  // shows that the comparison really ran both ways and not the same one twice.
  EXPECT_EQ(backend->sceneRenderer().maskCompositor().composedInMemory(), 2);
  EXPECT_EQ(blending->sceneRenderer().maskCompositor().composedByBlending(), 2);
}

// Two long movers reaching into a masked group at opposite corners, one out to the left, one
// down, change two areas apart around the group's box: the group is composited once a frame
// (by one area holding its whole box, or left by an earlier one to a later one that does). A second backend composites it in both, a third with the blend modes (see
// MaskCompositor); frame by frame, the frames are the same.
TEST_F(MaskTest, AGroupLeftToALaterAreaLooksAsCompositedInEveryArea) {
  // The movers and their neighbours take orders c.order to c.order + 5. Starting at 2 they are all
  // above the masked sprite's 1; starting at -10 they end at -5, under the group but still over
  // the ground at -20.
  const struct {
    SpriteMaskInteraction interaction;
    int order;  // of the movers and their neighbours: over the group (1), or under it
  } cases[] = {
      {SpriteMaskInteraction::VisibleInsideMask, 2},
      {SpriteMaskInteraction::VisibleInsideMask, -10},
      {SpriteMaskInteraction::VisibleOutsideMask, 2},
  };
  auto every = HeadlessBackend(h, assets);
  every->sceneRenderer().SetLeaveGroupsToLaterAreas(false);
  // And one composing the groups with the blend modes, in the same partly redrawn frames.
  auto blending = HeadlessBackend(h, assets);  // lives as long as the engine's asset service is its
  blending->sceneRenderer().ComposeMasksInMemory(false);
  for (const auto& c : cases) {
    GameObject* movers[2] = {};
    Show([&](Scene& s) {
      AddSolid(s, "Under", kRed, {0, 0}, 8, -20);
      GameObject& m = s.CreateObject("Mask");
      m.transform().localPosition = {-1, 0, 0};
      m.AddComponent<SpriteMask>().sprite = SolidSprite(Color::white(), 2);
      auto* sr = AddSolid(s, "Juice", kBlue, {-1, 0}, 3, 1).GetComponent<SpriteRenderer>();
      sr->maskInteraction = c.interaction;
      sr->color = {1, 1, 1, 0.6f};
      // Still neighbours in drawing order (a change does not mark them), and one away from the group.
      AddSolid(s, "NextToA", kGreen, {-1.5f, 0.8f}, 0.25f, c.order);
      // A spans x from -5.7 to -1.7, and the mask begins at -2: that is the 0.3 over it. B, made
      // the same way, spans y from -8.7 to -0.7, over the mask's lower edge at -1.
      movers[0] = &AddSolid(s, "A", kGreen, {-3.7f, 0.8f}, 0.25f, c.order + 1);
      movers[0]->transform().localScale = {16, 1, 1};  // 4 units long, 0.3 of them over the group
      AddSolid(s, "NextToB", kGreen, {-0.5f, -0.8f}, 0.25f, c.order + 2);
      movers[1] = &AddSolid(s, "B", {1, 1, 0, 1}, {-0.2f, -4.7f}, 0.25f, c.order + 3);
      movers[1]->transform().localScale = {1, 32, 1};  // 8 units
      AddSolid(s, "AfterB", kGreen, {-0.2f, -0.5f}, 0.25f, c.order + 4);
      AddSolid(s, "Away", kGreen, {3, -4}, 0.25f, c.order + 5);
    });
    for (int i = 0; i < 4; ++i) {
      // Both movers shift by about 3 pixels in the same step, so one frame has changes at both
      // corners.
      for (GameObject* mover : movers) mover->transform().localPosition.y += 0.03f;
      h.Step();
      // Read just before Draw and subtracted just after, so that only this frame's compositing is
      // counted.
      const int composedBefore = backend->sceneRenderer().maskCompositor().composedInMemory();
      Draw();
      const int composed = backend->sceneRenderer().maskCompositor().composedInMemory() - composedBefore;
      // Neither of the other two backends is told to redraw all: they too draw only the changed
      // areas, so the same partly redrawn frames are compared.
      every->Render();
      blending->Render();
      if (i == 0) continue;  // all drew their first frame whole
      EXPECT_EQ(composed, 1) << "step " << i << ": the group composited once";
      // With a single area there would be no later one to leave the group to, and the test would
      // prove nothing.
      EXPECT_GE(backend->sceneRenderer().lastAreas().size(), 2u) << "step " << i;
      EXPECT_EQ(every->sceneRenderer().stats().maskGroupsLater, 0);
      const std::string differ = FrameDifference(*frame, *every->CaptureFrame());
      EXPECT_TRUE(differ.empty()) << "step " << i << ": " << differ;
      EXPECT_EQ(blending->sceneRenderer().lastAreas().size(), backend->sceneRenderer().lastAreas().size());
      const std::string blended = FrameDifference(*frame, *blending->CaptureFrame());
      EXPECT_TRUE(blended.empty()) << "step " << i << ", blend modes: " << blended;
    }
  }
}

// UI ------------------------------------------------------------------------------------

class UiTest : public RenderFixture {
 protected:
  // A canvas with one element of `size` reference pixels centred on the screen.
  template <class T>
  T& AddElement(Scene& s, Vector2 size, Vector2 pos = {0, 0}) {
    // The first element makes the canvas and later ones share it. It is not reset when another
    // scene is shown, so a test should build its elements in one scene only.
    if (!canvas) canvas = &Canvas::Create(s, "Canvas");
    GameObject& go = s.CreateUIObject("E" + std::to_string(count++), &canvas->transform());
    go.rectTransform()->sizeDelta = size;
    go.rectTransform()->set_anchoredPosition(pos);
    return go.AddComponent<T>();
  }
  Canvas* canvas = nullptr;
  int count = 0;
};

TEST_F(UiTest, ImageWithoutSpriteIsAPlainRectOfItsColour) {
  Show([&](Scene& s) { AddElement<Image>(s, {400, 200}).color = kBlue; });
  Draw();
  EXPECT_TRUE(IsBlue(At(540, 960)));
  // The rect covers 340 to 740 across and 860 to 1060 down. This probe is 5 pixels inside a
  // corner, and the two after it are 5 pixels outside the left and bottom edges.
  EXPECT_TRUE(IsBlue(At(345, 865)));
  EXPECT_TRUE(IsBlack(At(335, 960)));
  EXPECT_TRUE(IsBlack(At(540, 1065)));
  // One reference pixel is one frame pixel here, and the edges fall on whole pixels, so the count
  // is exact with no tolerance.
  EXPECT_EQ(LitPixels(300, 800, 480, 320), 400 * 200);
}

struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  float amount;
  double coverage;  // fraction of the rect
  int probeX, probeY;  // a frame pixel that must be lit (rect: 340..740 x 760..1160)
};

class FillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, CoversItsShareOfTheRect) {
  const FillCase& c = GetParam();
  Show([&](Scene& s) {
    Image& img = AddElement<Image>(s, {400, 400});
    img.type = Image::Type::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
  });
  Draw();
  // Counts in a window 10 pixels larger than the rect on each side, so fill that spills just
  // outside is counted too. The 0.02 allowed below is 3200 of the 160,000 pixels, for slanted
  // radial edges.
  const double lit = LitPixels(330, 750, 420, 420) / (400.0 * 400.0);
  EXPECT_NEAR(lit, c.coverage, 0.02);
  // The empty case has no lit pixel to look for, so its probe (0, 0) is not used.
  if (c.coverage > 0) {
    EXPECT_GT(At(c.probeX, c.probeY).r, 200);
  }
}

// The probe tells the origin apart, which the share alone cannot. A quarter from the right lights
// columns 640 to 740, so 720 must be lit; 0.3 from the bottom lights rows 1040 to 1160, so 1140
// must be.
INSTANTIATE_TEST_SUITE_P(
    Ui, FillTest,
    ::testing::Values(FillCase{"HorizontalFromLeft", Image::FillMethod::Horizontal, 0, 0.5f, 0.5, 400, 960},
                      FillCase{"HorizontalFromRight", Image::FillMethod::Horizontal, 1, 0.25f, 0.25, 720, 960},
                      FillCase{"VerticalFromBottom", Image::FillMethod::Vertical, 0, 0.3f, 0.3, 540, 1140},
                      FillCase{"VerticalFromTop", Image::FillMethod::Vertical, 1, 0.5f, 0.5, 540, 780},
                      FillCase{"Radial360Half", Image::FillMethod::Radial360, 0, 0.5f, 0.5, 400, 960},
                      FillCase{"Radial360Quarter", Image::FillMethod::Radial360, 2, 0.25f, 0.25, 700, 800},
                      FillCase{"Radial360Full", Image::FillMethod::Radial360, 0, 1.0f, 1.0, 540, 960},
                      FillCase{"Radial180Half", Image::FillMethod::Radial180, 0, 0.5f, 0.5, 400, 800},
                      FillCase{"Radial90Half", Image::FillMethod::Radial90, 0, 0.5f, 0.5, 360, 800},
                      FillCase{"Empty", Image::FillMethod::Horizontal, 0, 0.0f, 0.0, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiTest, NonInteractableButtonDrawsDarker) {
  Button* locked = nullptr;
  Show([&](Scene& s) {
    for (float x : {-300.0f, 300.0f}) {
      Image& img = AddElement<Image>(s, {300, 150}, {x, 0});
      auto& b = img.gameObject().AddComponent<Button>();
      // Remembers the right-hand button; the left one stays as it is, for comparison within the
      // same frame.
      if (x > 0) locked = &b;
    }
  });
  Draw();
  // Before the lock both look the same. The measured rects lie well inside the images, which span
  // 90 to 390 and 690 to 990, so no edge pixels enter the mean.
  EXPECT_NEAR(MeanBrightness(740, 900, 200, 100), MeanBrightness(140, 900, 200, 100), 1.0);
  locked->interactable = false;
  Draw();
  const double open = MeanBrightness(140, 900, 200, 100), dim = MeanBrightness(740, 900, 200, 100);
  EXPECT_GT(open, 250);
  EXPECT_NEAR(dim, open / 2, 5);
}

TEST_F(UiTest, DisabledCanvasHidesItsElementsAndNestedCanvasSortsOnItsOwn) {
  Canvas* nested = nullptr;
  Show([&](Scene& s) {
    // Must come before the nested canvas is made, since AddElement is what creates the outer
    // canvas used as its parent.
    AddElement<Image>(s, {400, 400}).color = kRed;
    nested = &Canvas::Create(s, "Nested", &canvas->transform());
    nested->transform().localScale = {1, 1, 1};  // the outer canvas already scales to world units
    GameObject& go = s.CreateUIObject("Top", &nested->transform());
    go.rectTransform()->sizeDelta = {200, 200};
    go.AddComponent<Image>().color = kGreen;
    nested->sortingOrder = 1;
    // A sprite between the two canvases' orders.
    AddSolid(s, "Between", kBlue, {0, 0}, 3, 0).GetComponent<SpriteRenderer>()->sortingLayerName = "UI";
  });
  // Puts the orders at -1 for the outer canvas, 0 for the sprite and 1 for the nested canvas.
  // Their half sizes are 200, 144 and 100 pixels, so each has a ring showing that a probe can hit.
  canvas->sortingOrder = -1;
  Draw();
  EXPECT_TRUE(IsGreen(At(540, 960))) << "the nested canvas draws above the sprite";
  EXPECT_TRUE(IsBlue(At(540 - 120, 960))) << "the sprite draws above the outer canvas";
  canvas->set_enabled(false);
  Draw();
  EXPECT_TRUE(IsGreen(At(540, 960)));
  EXPECT_TRUE(IsBlue(At(540 - 120, 960)));
  // This point is 190 pixels out, past the sprite's 144 but inside the outer image's 200, so it is
  // black only if the outer canvas is really gone.
  EXPECT_TRUE(IsBlack(At(540 - 190, 960 - 190)));
}

TEST_F(UiTest, TextIsDrawnAlignedAndWrappedInItsRect) {
  Text* text = nullptr;
  Show([&](Scene& s) {
    text = &AddElement<Text>(s, {800, 400});
    text->text = "HELLO";
    text->fontSize = 80;
    text->alignment = TextAnchor::UpperLeft;
  });
  Draw();
  // The rect spans x 140..940, y 760..1160 in the frame.
  const int upperLeft = LitPixels(140, 760, 400, 120);
  EXPECT_GT(upperLeft, 1000);
  // The right half of the rect and the lower part of its left half must be empty, which pins the
  // word to the upper left.
  EXPECT_EQ(LitPixels(540, 760, 400, 400) + LitPixels(140, 900, 400, 260), 0);
  text->alignment = TextAnchor::LowerRight;
  Draw();
  EXPECT_EQ(LitPixels(140, 760, 400, 400), 0);
  EXPECT_GT(LitPixels(540, 1040, 400, 120), 1000);

  // Long text wraps into several lines within the rect's width.
  text->alignment = TextAnchor::MiddleCenter;
  text->text = "one two three four five six seven eight nine ten";
  Draw();
  int rows = 0;
  // Adds one for each row with a lit pixel. The range starts and ends 60 pixels beyond the rect,
  // so lines that overflow a little still count.
  for (int y = 700; y < 1220; ++y) rows += LitPixels(0, y, 1080, 1) > 0;
  EXPECT_GT(rows, 250) << "several lines of 80 px";
  // The strips stop 5 pixels short of the rect's sides at 140 and 940, which leaves room for soft
  // glyph edges.
  EXPECT_EQ(LitPixels(0, 700, 135, 520) + LitPixels(945, 700, 135, 520), 0) << "nothing spills out sideways";
}

TEST_F(UiTest, TextColourAndOutline) {
  Text* text = nullptr;
  Show([&](Scene& s) {
    AddElement<Image>(s, {1000, 400}).color = Color::white();
    text = &AddElement<Text>(s, {800, 300});
    text->text = "OUTLINE";
    text->fontSize = 120;
    text->color = kRed;
  });
  // Counts pixels whose brightest channel is low. White, red and any mix of the two keep red at
  // 255, so soft glyph edges do not count and only a dark outline does. It reads the latest
  // captured frame, so call it after Draw.
  auto darkPixels = [&] {
    int n = 0;
    for (int y = 810; y < 1110; ++y)
      for (int x = 140; x < 940; ++x) n += std::max({At(x, y).r, At(x, y).g, At(x, y).b}) < 100;
    return n;
  };
  Draw();
  int red = 0;
  for (int y = 810; y < 1110; ++y)
    for (int x = 140; x < 940; ++x) red += IsRed(At(x, y));
  EXPECT_GT(red, 3000);
  EXPECT_EQ(darkPixels(), 0);
  text->outline = true;
  text->outlineColor = {0, 0, 0, 1};
  Draw();
  EXPECT_GT(darkPixels(), 1000);
}

// A new text on a frame whose pictures are made first waits for them: it is still on that very
// frame, whether it comes after a picture not made yet or before one, and the frame's record
// has it (the next frame, unchanged, is not drawn again).
class TextWithNewPictureTest : public UiTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TextWithNewPictureTest, IsOnTheFrameThatMakesThePicture) {
  const bool pictureFirst = GetParam();
  Show([&](Scene& s) {
    Image* picture = nullptr;
    // Elements draw in the order they are made, so making the picture before or after the text is
    // what decides which of them the renderer meets first.
    if (pictureFirst) picture = &AddElement<Image>(s, {300, 300}, {0, 500});
    Text& text = AddElement<Text>(s, {800, 200});
    text.text = "HELLO";
    text.fontSize = 100;
    if (!pictureFirst) picture = &AddElement<Image>(s, {300, 300}, {0, 500});
    picture->sprite = Sprite::Named("ui/white");
  });
  Draw();
  EXPECT_GT(LitPixels(140, 860, 800, 200), 2000) << "the text";
  // The picture's rect is centred 500 above the middle, at frame row 460, so it starts at (390,
  // 310) and does not touch the text's rect, which begins at row 860.
  EXPECT_GT(LitPixels(390, 310, 300, 300), 300 * 300 - 1000) << "the picture";
  EXPECT_EQ(backend->sceneRenderer().stats().texts, 1);
  const uint64_t drawn = backend->framesDrawn();
  h.Step();
  // Renders without capturing: if the first frame's record had missed the text, it would look new
  // here and the count of drawn frames would go up.
  backend->Render();
  EXPECT_EQ(backend->framesDrawn(), drawn) << "nothing changed";
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Ui, TextWithNewPictureTest, ::testing::Bool(),
                         [](const auto& p) { return std::string(p.param ? "PictureFirst" : "TextFirst"); });

TEST_F(RendererTest, ParticlesDrawNearTheirEmitterAndFade) {
  ParticleSystem* ps = nullptr;
  Show([&](Scene& s) {
    GameObject& go = s.CreateObject("Splash");
    go.transform().localPosition = {2, 3, 0};
    ps = &go.AddComponent<ParticleSystem>();
    ps->startSpeed = 1;
    ps->startLifetime = 10;
    ps->startSize = 0.5f;
    // No steady emission and no loop, so the 50 particles emitted below are the only ones, and
    // without fading they stay bright enough to count.
    ps->rateOverTime = 0;
    ps->loop = false;
    ps->fadeOut = false;
  });
  ps->Play();
  ps->Emit(50);
  h.Step(10);
  Draw();
  // World (2, 3) is frame pixel (732, 672), and the square reaches 150 pixels each way. The next
  // check then asks that no lit pixel lies outside it.
  const int near = LitPixels(540 + 192 - 150, 960 - 288 - 150, 300, 300);
  EXPECT_GT(near, 2000);
  EXPECT_EQ(LitPixels(0, 0, 1080, 1920) - near, 0);
  EXPECT_EQ(backend->sceneRenderer().stats().particles, 50);
}

TEST_F(RendererTest, UnknownPictureIsLoggedOnceAndDrawsNothing) {
  Show([&](Scene& s) {
    GameObject& go = s.CreateObject("Ghost");
    go.AddComponent<SpriteRenderer>().sprite = Sprite::Named("no/such/picture");
  });
  Draw();
  // The second draw meets the missing picture again, and the single logged error below shows that
  // it is not reported once a frame.
  Draw();
  EXPECT_EQ(LitPixels(0, 0, 1080, 1920), 0);
  EXPECT_EQ(h.log().Count(LogLevel::Error, "no/such/picture"), 1);
}

TEST_F(RendererTest, ArtSpritesUseTheCatalogueSizeAndPivot) {
  Show([&](Scene& s) {
    GameObject& go = s.CreateObject("Glass");
    go.AddComponent<SpriteRenderer>().sprite = Sprite::Named("ui/white");
    go.transform().localScale = {6, 6, 1};  // 16 px * 6 = 96 px: one unit
  });
  Draw();
  EXPECT_GT(At(540, 960).r, 240);
  // The tolerance of 400 is about one row of pixels along each of the four sides (4 * 96 = 384),
  // so soft edges pass but a wrong size does not.
  EXPECT_NEAR(LitPixels(0, 0, 1080, 1920), 96 * 96, 400);
}

TEST_F(RendererTest, RenderingNeverChangesTheScene) {
  Show([](Scene& s) { BuildDemoScene(s); });
  h.Step(5);
  // Records each live object's name, active state and world x and y as text, so a renamed, moved,
  // toggled, added or reordered object makes the two strings differ.
  auto snapshot = [&] {
    std::string out;
    for (GameObject* go : h.engine().scenes().LiveObjects()) {
      const Vector3 p = go->transform().position();
      out += go->name + (go->activeSelf() ? "+" : "-") + std::to_string(p.x) + "," + std::to_string(p.y) + ";";
    }
    return out;
  };
  const std::string before = snapshot();
  const std::size_t objects = Object::LiveCount();
  Draw();
  Draw();
  EXPECT_EQ(snapshot(), before);
  // Also catches objects that the draws made or dropped outside the list that the snapshot walks.
  EXPECT_EQ(Object::LiveCount(), objects);
}

}  // namespace
}  // namespace fp::sdl::test
