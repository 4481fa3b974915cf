// A frame that makes a picture, remakes one, renders a text as it is drawn or has an ad's
// placeholder come or go is drawn in part where the frame changed, and looks the same byte for
// byte as drawn whole: a second backend draws every frame whole.
#include <memory>
#include <string>

#include "RenderFixture.h"
#include "platform/engine/RectTransform.h"
#include "platform/sdk/SecondNetworkSdk.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fp::sdl::test {
namespace {

// A picture whose every texel differs from its neighbours: sampled from another place, it
// draws other pixels.
Sprite PatternSprite(float units, int size = 64) {
  auto tex = std::make_shared<Texture2D>();
  tex->width = tex->height = size;
  tex->rgba.resize(static_cast<std::size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* p = &tex->rgba[static_cast<std::size_t>(y * size + x) * 4];
      // The casts wrap at 256, so x = 7 on row 0 gives a red of 259 - 256 = 3. One step right
      // moves red by 37 and one step down by 11, and neither is a multiple of 256, so neighbours
      // can't match.
      p[0] = static_cast<uint8_t>(x * 37 + y * 11);
      p[1] = static_cast<uint8_t>(y * 53 + x * 7);
      p[2] = static_cast<uint8_t>((x ^ y) * 29);
      // Every fifth column is translucent, so what lies beneath a redrawn area shows through and
      // has to be right as well.
      p[3] = static_cast<uint8_t>(x % 5 == 0 ? 200 : 255);
    }
  }
  // The texel count is divided by the wanted width: 64 texels over 5 units is 12.8 texels a unit.
  return Sprite::FromTexture(tex, static_cast<float>(size) / units);
}

enum class Change { RemadeTexture, NewPicture, NewPictureAndText, BannerShown, BannerHidden };

class NewPictureFrameTest : public RenderFixture, public ::testing::WithParamInterface<Change> {
 protected:
  GameObject& AddPattern(Scene& s, const std::string& name, Vector2 pos, float units, int order, float degrees = 0,
                         bool flip = false) {
    GameObject& go = s.CreateObject(name);
    go.transform().localPosition = {pos.x, pos.y, 0};
    go.transform().localEulerAngles = {0, 0, degrees};
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.sprite = PatternSprite(units);
    sr.sortingOrder = order;
    sr.flipX = flip;
    return go;
  }
  RectTransform& AddUi(Scene& s, Canvas& canvas, const std::string& name, Vector2 size, Vector2 pos) {
    GameObject& go = s.CreateUIObject(name, &canvas.transform());
    RectTransform& rt = *go.rectTransform();
    rt.sizeDelta = size;
    rt.set_anchoredPosition(pos);
    return rt;
  }
};

TEST_P(NewPictureFrameTest, IsDrawnInPartAsItLooksDrawnWhole) {
  const Change change = GetParam();
  auto whole = HeadlessBackend(h, assets);  // lives as long as the engine's asset service is its
  std::shared_ptr<Texture2D> remade;
  GameObject* picture = nullptr;
  Text* text = nullptr;
  Show([&](Scene& s) {
    // Scaled copies, a turned and a mirrored one, all reaching into the change's area.
    AddPattern(s, "Back", {0, 0}, 5, -10);
    AddPattern(s, "Tilted", {2.3f, -1.5f}, 2.5f, -9, 20);
    AddPattern(s, "Mirrored", {-2.6f, 1.4f}, 2.3f, -8, 0, true);
    AddPattern(s, "Low", {1, -8.5f}, 2, -8);  // across the banner's top edge
    // The texture is shared with the sprite, so the test can later edit the very pixels the scene
    // draws.
    remade = AddPattern(s, "Remade", {0.2f, 0.1f}, 0.7f, -7).GetComponent<SpriteRenderer>()->sprite.data()->texture;
    Canvas& canvas = Canvas::Create(s, "Canvas");
    // Plain rects around the newcomers in drawing order: a change marks its neighbours' places too.
    AddUi(s, canvas, "Before", {40, 40}, {-100, -60}).gameObject().AddComponent<Image>();
    RectTransform& p = AddUi(s, canvas, "Picture", {90, 90}, {30, -20});
    p.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/white");
    picture = &p.gameObject();
    // Kept inactive through the first frame, so that switching it on later makes its picture new
    // to the backend.
    picture->SetActive(false);
    text = &AddUi(s, canvas, "Label", {500, 120}, {-60, 330}).gameObject().AddComponent<Text>();
    text->fontSize = 60;
    AddUi(s, canvas, "After", {40, 40}, {120, 60}).gameObject().AddComponent<Image>();
  });
  SecondNetworkSdk& ads = h.engine().System<SecondNetworkSdk>();
  AdNetworkBehaviour fill;
  // With a certain fill and no latency, the banner's state doesn't hang on chance or on waiting:
  // one step follows before the first frame.
  fill.banner.fillRate = 1;
  fill.banner.loadLatency = 0;
  ads.simulator().Configure(fill);
  auto banner = ads.CreateBanner("b", SecondNetworkBannerSize::Standard, SecondNetworkAdPosition::Bottom);
  banner->Load({});
  // Showing is a change only if the banner starts hidden. The other cases leave it as loading left
  // it, which is what hiding it later needs.
  if (change == Change::BannerShown) banner->Hide();
  // The engine steps once and then both backends draw the same state. A step between the two draws
  // would let the scene move on and spoil the comparison.
  h.Step();
  Draw();
  whole->Render();
  ASSERT_TRUE(FrameDifference(*frame, *whole->CaptureFrame()).empty()) << "both drew their first frame whole";

  // Counted after the first frame, so the uploads that frame needed aren't taken for the change's
  // own.
  const uint64_t uploads = backend->textures().uploadCount();
  switch (change) {
    case Change::RemadeTexture:
      // Steps of four touch the red byte alone, and the exclusive or alters every one of them: 0
      // becomes 90, and 90 becomes 0.
      for (std::size_t i = 0; i < remade->rgba.size(); i += 4) remade->rgba[i] ^= 0x5a;
      // The edit keeps the same texture object and size, so the raised version is what marks its
      // pixels as new.
      ++remade->version;
      break;
    case Change::NewPicture: picture->SetActive(true); break;
    case Change::NewPictureAndText:
      picture->SetActive(true);
      text->text = "JUICE";
      break;
    case Change::BannerShown: banner->Show(); break;
    case Change::BannerHidden: banner->Hide(); break;
  }
  h.Step();
  Draw();
  // Without this the reference backend could also draw just the changed areas, and the two might
  // then agree on the same mistake.
  whole->RedrawAll();
  whole->Render();
  const bool pictures = change != Change::BannerShown && change != Change::BannerHidden;
  if (pictures) {
    EXPECT_GT(backend->textures().uploadCount(), uploads) << "a picture was made on this frame";
  }
  long drawn = 0;
  std::string areas;
  for (const SDL_Rect& r : backend->sceneRenderer().lastAreas()) {
    // Areas are summed without regard to overlap, so shared pixels count twice. One area of
    // 1080x1920 sums to 2,073,600 and fails the limit of 1,036,800. An empty list would pass it,
    // and is left to the pixel comparison below to catch.
    drawn += static_cast<long>(r.w) * r.h;
    areas += " " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
  }
  EXPECT_LT(drawn, 1080L * 1920 / 2) << "drawn in part:" << areas;
  const std::string differ = FrameDifference(*frame, *whole->CaptureFrame());
  EXPECT_TRUE(differ.empty()) << differ;
  if (change == Change::NewPictureAndText) {
    // The label is the one text this scene adds, so the whole frame counts exactly one. The
    // partial frame is held just to a minimum, which leaves room for the text to be drawn for more
    // than one area.
    EXPECT_EQ(whole->sceneRenderer().stats().texts, 1);
    EXPECT_GE(backend->sceneRenderer().stats().texts, 1) << "the text, though its place was not known at first";
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, NewPictureFrameTest,
                         ::testing::Values(Change::RemadeTexture, Change::NewPicture, Change::NewPictureAndText,
                                           Change::BannerShown, Change::BannerHidden),
                         [](const auto& p) {
                           switch (p.param) {
                             case Change::RemadeTexture: return std::string("RemadeTexture");
                             case Change::NewPicture: return std::string("NewPicture");
                             case Change::NewPictureAndText: return std::string("NewPictureAndText");
                             case Change::BannerShown: return std::string("BannerShown");
                             // The default stands for BannerHidden. A new change needs its own
                             // case here as well as a place in the list of values, or it would
                             // share that name, and test names have to be unique.
                             default: return std::string("BannerHidden");
                           }
                         });

}  // namespace
}  // namespace fp::sdl::test
