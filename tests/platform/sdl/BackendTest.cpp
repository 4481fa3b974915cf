// The backend as the app uses it: start-up fallbacks, the window path (SDL's dummy video
// driver, or a real display under xvfb-run), events, screenshots and asset preparation.
#include "platform/sdl/Backend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "DemoScene.h"
#include "RenderFixture.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/assets/ImageDecoder.h"
#include "platform/sdk/SecondNetworkSdk.h"
#include "platform/engine/RectTransform.h"
#include "platform/assets/AssetSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/sdl/MixerAudioService.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

namespace fp::sdl::test {
namespace {

namespace fs = std::filesystem;

class BackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { art::InstallArtMetrics(); }
  // A headless backend without sound, as most cases need.
  std::unique_ptr<Backend> Headless() {
    BackendOptions o;
    o.headless = true;
    o.audio = false;
    return Backend::Create(h.engine(), assets, o);
  }
  const art::GameAssetSource assets{};
  fp::test::Harness h;
};

// Where screenshots for a person to look at go: FP_SCREENSHOT_DIR, where they stay, else the
// test temp dir (there under a name of this process, as ctest runs cases side by side), from
// which the file goes again when the case ends.
class ShotPath {
 public:
  explicit ShotPath(const std::string& name) {
    if (const char* dir = std::getenv("FP_SCREENSHOT_DIR")) {
      fs::create_directories(dir);
      path_ = fs::path(dir) / name;
    } else {
      path_ = fs::path(::testing::TempDir()) / (std::to_string(getpid()) + "_" + name);
      temporary_ = true;
    }
  }
  ~ShotPath() {
    std::error_code ec;
    if (temporary_) fs::remove(path_, ec);
  }
  ShotPath(const ShotPath&) = delete;
  ShotPath& operator=(const ShotPath&) = delete;
  operator const fs::path&() const { return path_; }
  std::string string() const { return path_.string(); }

 private:
  fs::path path_;
  bool temporary_ = false;
};

TEST_F(BackendTest, NoDisplayFallsBackToHeadlessWithOneLogLine) {
  BackendOptions o;
  o.videoDriver = "no-such-video-driver";
  o.audio = false;
  auto b = Backend::Create(h.engine(), assets, o);
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->headless());
  EXPECT_EQ(h.log().Count(LogLevel::Warning, "no display available"), 1);
  EXPECT_TRUE(b->PumpEvents());
  const auto frame = b->CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width, 1080);
  EXPECT_EQ(frame->height, 1920);
}

TEST_F(BackendTest, NoAudioDeviceKeepsTheSilentRecorderWithOneLogLine) {
  BackendOptions o;
  o.headless = true;
  o.audioDriver = "no-such-audio-driver";
  auto b = Backend::Create(h.engine(), assets, o);
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->audible());
  EXPECT_EQ(h.log().Count(LogLevel::Warning, "no audio device"), 1);
  AudioSource* src = nullptr;
  h.Register("Sound", [&](Scene& s) {
    src = &s.CreateObject("Speaker").AddComponent<AudioSource>();
    src->clip = AudioClip::Named("coin_add");
  });
  ASSERT_TRUE(h.Load("Sound"));
  src->Play();
  EXPECT_EQ(h.audio().CountOf("coin_add"), 1) << "requests are still recorded";
}

TEST_F(BackendTest, AudioDeviceBecomesTheEnginesAudioWhileTheBackendLives) {
  BackendOptions o;
  o.headless = true;
  o.audioDriver = "dummy";
  {
    auto b = Backend::Create(h.engine(), assets, o);
    ASSERT_TRUE(b && b->audible());
    EXPECT_EQ(&h.engine().audio(), static_cast<AudioService*>(b->mixer()));
  }
  EXPECT_EQ(&h.engine().audio(), static_cast<AudioService*>(&h.engine().recordedAudio()));
}

TEST_F(BackendTest, ADeviceOpenedInTheBackgroundIsTakenOverBetweenFramesAndNoneCostsOneLogLine) {
  struct Case {
    const char* driver;
    bool device;
  };
  h.Register("Quiet", [](Scene& s) { s.CreateObject("Nothing"); });
  for (const Case c : {Case{"dummy", true}, Case{"no-such-audio-driver", false}}) {
    SCOPED_TRACE(c.driver);
    const int warned = h.log().Count(LogLevel::Warning, "no audio device");
    BackendOptions o;
    o.headless = true;
    o.audioDriver = c.driver;
    o.audioInBackground = true;
    auto b = Backend::Create(h.engine(), assets, o);
    ASSERT_TRUE(b);
    ASSERT_TRUE(h.Load("Quiet"));
    EXPECT_FALSE(b->audible());  // nothing is opened before the first frame
    h.Step();
    b->Render();  // the first frame: the device starts opening
    b->WaitForAudioDevice();
    EXPECT_FALSE(b->audible());  // open, or known missing, but not taken over inside a frame
    EXPECT_EQ(&h.engine().audio(), static_cast<AudioService*>(&h.engine().recordedAudio()));
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "no audio device"), warned);
    h.Step();
    b->Render();
    EXPECT_EQ(b->audible(), c.device);
    EXPECT_EQ(&h.engine().audio(), c.device ? static_cast<AudioService*>(b->mixer())
                                            : static_cast<AudioService*>(&h.engine().recordedAudio()));
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "no audio device"), warned + (c.device ? 0 : 1));
    h.Step();
    b->Render();
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "no audio device"), warned + (c.device ? 0 : 1));
  }
  EXPECT_EQ(&h.engine().audio(), static_cast<AudioService*>(&h.engine().recordedAudio()));
}

TEST_F(BackendTest, ABackendGoneWhileItsDeviceIsStillOpeningClosesIt) {
  BackendOptions o;
  o.headless = true;
  o.audioDriver = "dummy";
  o.audioInBackground = true;
  h.Register("Quiet", [](Scene& s) { s.CreateObject("Nothing"); });
  ASSERT_TRUE(h.Load("Quiet"));
  {
    auto b = Backend::Create(h.engine(), assets, o);
    h.Step();
    b->Render();
  }
  EXPECT_EQ(&h.engine().audio(), static_cast<AudioService*>(&h.engine().recordedAudio()));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(BackendTest, HeadlessScreenshotIsAPngOfTheLogicalScreen) {
  auto b = Headless();
  h.Register("Demo", [](Scene& s) { BuildDemoScene(s); });
  ASSERT_TRUE(h.Load("Demo"));
  h.StepSeconds(0.5);
  b->Render();
  const ShotPath path("demo_headless.png");
  ASSERT_TRUE(b->SaveScreenshot(path.string()));
  std::string error;
  const auto png = ImageDecoder{}.DecodeFile(path, &error);
  ASSERT_TRUE(png) << error;
  EXPECT_EQ(png->width, 1080);
  EXPECT_EQ(png->height, 1920);
  const auto frame = b->CaptureFrame();  // the file is read back in bands: every row in its place
  ASSERT_TRUE(frame);
  EXPECT_TRUE(png->rgba == frame->rgba);
  EXPECT_FALSE(b->SaveScreenshot("/nonexistent-dir/shot.png"));
}

TEST_F(BackendTest, ScreenshotBeforeAnyRenderDrawsTheFrameFirst) {
  auto b = Headless();
  h.Register("Demo", [](Scene& s) { BuildDemoScene(s); });
  ASSERT_TRUE(h.Load("Demo"));
  const auto frame = b->CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_GT(b->sceneRenderer().stats().sprites, 0);
}

TEST_F(BackendTest, PicturesAreRasterizedWhenFirstDrawnAndUnloadReleasesThem) {
  auto b = Headless();
  h.Register("Fruit", [](Scene& s) {
    s.CreateObject("Apple").AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/apple");
    s.CreateObject("Kiwi").AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/kiwi");
    GameObject& hidden = s.CreateObject("Hidden");
    hidden.AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/kiwi/button");
    hidden.SetActive(false);
    s.CreateObject("Speaker").AddComponent<AudioSource>().clip = AudioClip::Named("pop");
    s.CreateObject("Odd").AddComponent<SpriteRenderer>().sprite = Sprite::Named("not/a/thing");
    auto& clear = s.CreateObject("Clear").AddComponent<SpriteRenderer>();
    clear.sprite = Sprite::Named("fruit/orange");
    clear.color = Color::clear();
    GameObject& away = s.CreateObject("Away");
    away.transform().localPosition = {40, 0, 0};  // beyond the right edge of the frame
    away.AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/banana");
  });
  h.Register("Empty", [](Scene&) {});
  ASSERT_TRUE(h.Load("Fruit"));
  EXPECT_EQ(b->textures().artCount(), 0u) << "nothing rasterized before it is drawn";
  EXPECT_EQ(h.log().Count(LogLevel::Error, "not/a/thing"), 1) << "an unknown name is reported at the load";
  b->Render();
  EXPECT_EQ(b->textures().artCount(), 2u) << "the two shown pictures, not the inactive, the clear nor the off-frame one";
  const uint64_t uploads = b->textures().uploadCount();
  b->Render();
  EXPECT_EQ(b->textures().uploadCount(), uploads) << "drawing again reuses the textures";
  EXPECT_EQ(h.log().Count(LogLevel::Error, "not/a/thing"), 1) << "logged once";
  h.engine().scenes().active().Find("Away")->transform().localPosition = {0, 0, 0};
  b->Render();
  EXPECT_TRUE(b->textures().HasArt("fruit/banana")) << "made once it comes into the frame";

  ASSERT_TRUE(h.Load("Empty"));
  Resources::UnloadUnusedAssets();
  h.Step();
  EXPECT_EQ(b->textures().artCount(), 0u);
}

// Drawn now and then (a frame every few seconds), every level would leave its own texts
// behind (the level number, the coins): an unload drops the texts not drawn since the one
// before, as it does pictures, and keeps the ones still shown.
TEST_F(BackendTest, AnUnloadDropsTheTextsNotDrawnSinceTheOneBefore) {
  auto b = Headless();
  if (!b->texts().available()) GTEST_SKIP() << "no font on this machine";
  Text* label = nullptr;
  h.Register("Level", [&](Scene& s) {
    Canvas& canvas = Canvas::Create(s, "Canvas");
    GameObject& t = s.CreateUIObject("Label", &canvas.transform());
    t.rectTransform()->sizeDelta = {600, 200};
    label = &t.AddComponent<Text>();
    label->fontSize = 80;
  });
  ASSERT_TRUE(h.Load("Level"));
  for (const char* shown : {"Level 1", "Level 2", "Level 3"}) {  // one drawn frame each
    label->text = shown;
    h.Step();
    b->Render();
  }
  EXPECT_EQ(b->texts().size(), 3u);
  Resources::UnloadUnusedAssets();
  h.Step();
  EXPECT_EQ(b->texts().size(), 3u) << "all three drawn since the start";

  label->text = "Level 4";
  h.Step();
  b->Render();
  Resources::UnloadUnusedAssets();
  h.Step();
  EXPECT_EQ(b->texts().size(), 1u) << "only the text drawn since the last unload";

  label->text = "Level 1";  // drawn again: made again, looking as before
  h.Step();
  b->Render();
  EXPECT_EQ(b->texts().size(), 2u);
}

TEST_F(BackendTest, ASceneLoadingInTheBackgroundHasItsShownPicturesMadeAheadAndNoOthers) {
  auto b = Headless();
  h.Register("Wait", [](Scene&) {});
  h.Register("Next", [](Scene& s) {
    s.CreateObject("Shown").AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/apple");
    GameObject& panel = s.CreateObject("Panel");
    panel.SetActive(false);
    GameObject& inside = s.CreateObject("Inside");
    inside.transform().SetParent(&panel.transform());
    inside.AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/kiwi");
    auto& off = s.CreateObject("Off").AddComponent<SpriteRenderer>();
    off.sprite = Sprite::Named("fruit/banana/button");
    off.set_enabled(false);
    GameObject& shape = s.CreateObject("Shape");
    auto& clear = shape.AddComponent<SpriteRenderer>();
    clear.sprite = Sprite::Named("fruit/orange");
    clear.color = Color::clear();
    shape.AddComponent<SpriteMask>().sprite = Sprite::Named("fruit/orange/button");
  });
  ASSERT_TRUE(h.Load("Wait"));
  b->Render();
  auto op = h.engine().scenes().LoadSceneAsync("Next");
  op->allowSceneActivation = false;
  for (int i = 0; i < 20; ++i) {
    h.Step();
    b->Render();
  }
  EXPECT_TRUE(b->textures().HasArt("fruit/apple")) << "made while the load waits";
  EXPECT_FALSE(b->textures().HasArt("fruit/kiwi")) << "an inactive object's picture is never made ahead";
  EXPECT_FALSE(b->textures().HasArt("fruit/banana/button")) << "nor a disabled renderer's";
  EXPECT_FALSE(b->textures().HasArt("fruit/orange")) << "nor a clear sprite's";
  EXPECT_FALSE(b->textures().HasArt("fruit/orange/button")) << "nor a mask's, which is only drawn as a mask";

  const uint64_t uploads = b->textures().uploadCount();
  op->allowSceneActivation = true;
  h.Step();
  b->Render();
  EXPECT_EQ(h.engine().scenes().active().name(), "Next");
  EXPECT_EQ(b->textures().uploadCount(), uploads) << "its first frame draws what was made";
}

// A scene loading in the background behind a loading screen that waits longer than pictures
// stay undrawn: what was made ahead for its first frame is still there when it shows, and what
// that frame does not show goes with it.
TEST_F(BackendTest, PicturesMadeAheadForALoadingSceneWaitForItToShow) {
  h.Register("Wait", [](Scene& s) {
    s.CreateObject("Clock").AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/orange");
  });
  h.Register("Next", [](Scene& s) {
    s.CreateObject("Shown").AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/apple");
    GameObject& away = s.CreateObject("Away");
    away.transform().localPosition = {40, 0, 0};  // off the frame: made ahead, not shown
    away.AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/banana");
  });
  auto b = Headless();
  ASSERT_TRUE(h.Load("Wait"));
  b->Render();
  auto op = h.engine().scenes().LoadSceneAsync("Next");
  op->allowSceneActivation = false;
  const double start = h.engine().time().realtimeSinceStartup;
  while (h.engine().time().realtimeSinceStartup - start < 4 * TextureCache::kUnseenSeconds) {
    h.Step();
    b->Render();
  }
  EXPECT_TRUE(b->textures().HasArt("fruit/apple")) << "made while the load waits, and kept";
  const uint64_t uploads = b->textures().uploadCount();
  op->allowSceneActivation = true;
  h.Step();
  b->Render();
  ASSERT_EQ(h.engine().scenes().active().name(), "Next");
  EXPECT_EQ(b->textures().uploadCount(), uploads) << "its first frame draws what was made";
  EXPECT_FALSE(b->textures().HasArt("fruit/banana")) << "made ahead, not shown on its first frame: no longer held";
  const double shown = h.engine().time().realtimeSinceStartup;
  while (h.engine().time().realtimeSinceStartup - shown < TextureCache::kUnseenSeconds) {
    h.Step();
    b->Render();
  }
  EXPECT_FALSE(b->textures().HasArt("fruit/orange")) << "the loading screen's, drawn last on the frame before";
  EXPECT_TRUE(b->textures().HasArt("fruit/apple"));
}

// The game's pictures, made on the frame's thread only.
class FrameThreadPictures final : public AssetSource {
 public:
  std::optional<PictureInfo> FindPicture(std::string_view name) const override { return art.FindPicture(name); }
  std::shared_ptr<Texture2D> RasterizePicture(std::string_view name, float scale) const override {
    return art.RasterizePicture(name, scale);
  }
  std::shared_ptr<Texture2D> RasterizePictureSized(std::string_view name, int width, int height) const override {
    return art.RasterizePictureSized(name, width, height);
  }
  bool RasterizesSized() const override { return true; }
  std::optional<SoundInfo> FindSound(std::string_view name) const override { return art.FindSound(name); }
  PcmSound SynthesizeSound(std::string_view name) const override { return art.SynthesizeSound(name); }
  const art::GameAssetSource art{};
};

// A panel a script opens later has its pictures made between frames, each at the raster level
// it is drawn at (one stretched to four times its size, one shrunk, one kept to its shape, a
// sprite at half size): it
// opens without a picture made on its frame, and that frame is the same, pixel for pixel, as
// the frame of a panel whose pictures were made as they were first drawn. But for its
// backdrop, which fills the frame: that one is made on the frame it opens on, once the floor
// it hides has gone, and not beside it.
TEST_F(BackendTest, APanelMadeAheadOpensWithNoPictureMadeOnItsFrameAndLooksTheSame) {
  GameObject* panel = nullptr;
  h.Register("Level", [&](Scene& s) {
    Canvas& canvas = Canvas::Create(s, "Canvas");
    auto image = [&](const char* name, Transform& parent, Vector2 size, Vector2 at, const char* picture) -> Image& {
      GameObject& go = s.CreateUIObject(name, &parent);
      go.rectTransform()->sizeDelta = size;
      go.rectTransform()->set_anchoredPosition(at);
      Image& i = go.AddComponent<Image>();
      i.sprite = Sprite::Named(picture);
      return i;
    };
    image("Floor", canvas.transform(), {1080, 1920}, {0, 0}, "background/0");
    panel = &image("Panel", canvas.transform(), {1080, 1920}, {0, 0}, "ui/reward/backdrop").gameObject();
    Image& card = image("Card", panel->transform(), {900, 1100}, {0, 0}, "ui/panel");
    image("Icon", card.transform(), {80, 80}, {-300, 400}, "fruit/apple/button");
    image("Ribbon", card.transform(), {800, 500}, {0, 500}, "ui/ribbon").preserveAspect = true;
    GameObject& machine = s.CreateObject("Machine");  // a sprite under the panel, at half size
    machine.transform().SetParent(&panel->transform());
    machine.transform().localPosition = {0, -4, 0};
    machine.transform().localScale = {0.5f, 0.5f, 1};
    machine.AddComponent<SpriteRenderer>().sprite = Sprite::Named("machine/0");
    // Switched off below the panel: they stay off when it opens, so they are not made.
    GameObject& other = s.CreateObject("OtherMachine");
    other.transform().SetParent(&panel->transform());
    other.AddComponent<SpriteRenderer>().sprite = Sprite::Named("machine/1");
    other.SetActive(false);
    GameObject& offCard = image("OffCard", panel->transform(), {900, 1100}, {0, 0}, "ui/reward/frame").gameObject();
    image("OffIcon", offCard.transform(), {80, 80}, {0, 0}, "fruit/orange/button");
    offCard.SetActive(false);
    panel->SetActive(false);
  });
  const FrameThreadPictures frameThread;
  struct Case {
    const char* what;
    const AssetSource* source;
    bool ahead;
  } cases[] = {{"made as first drawn", &assets, false}, {"made ahead on a worker", &assets, true},
               {"made ahead on the frame's thread", &frameThread, true}};
  std::shared_ptr<Texture2D> first;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BackendOptions o;
    o.headless = true;
    o.audio = false;
    auto b = Backend::Create(h.engine(), *c.source, o);
    ASSERT_TRUE(b);
    ASSERT_TRUE(h.Load("Level"));
    h.Step();
    b->Render();
    if (c.ahead) {
      h.engine().assets().MakeAheadUnder(*panel);
      EXPECT_GT(b->picturesMakingAhead(), 0u);
    }
    // Frames until it is all made (a worker's raster is taken in on a frame after it is done).
    for (int i = 0; i < 5000 && b->picturesMakingAhead() > 0; ++i) {
      h.Step();
      b->Render();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(b->picturesMakingAhead(), 0u);
    for (const char* off : {"machine/1", "ui/reward/frame", "fruit/orange/button"}) {
      EXPECT_FALSE(b->textures().HasArt(off)) << off << " is switched off below the panel";
    }
    const uint64_t before = b->textures().uploadCount();
    panel->SetActive(true);
    h.Step();
    b->Render();
    // Drawn first: the backdrop, the card, its icon and ribbon; the machine lies under the
    // opaque backdrop, so it is not drawn and its picture is not made then.
    EXPECT_EQ(b->textures().uploadCount() - before, c.ahead ? 1u : 4u);
    EXPECT_TRUE(b->textures().HasArt("ui/reward/backdrop"));
    EXPECT_FALSE(b->textures().HasArt("background/0")) << "the floor is hidden whole";
    const auto frame = b->CaptureFrame();
    ASSERT_TRUE(frame);
    if (!first) {
      first = frame;
    } else {
      EXPECT_TRUE(frame->rgba == first->rgba) << "the panel looks different";
    }
  }
}

// A picture no frame has drawn for the unseen time is dropped, whether frames come every
// step or seldom; drawn again, it is made again and the frame looks as it did.
TEST_F(BackendTest, APictureNoFrameDrewForAWhileIsDroppedAndComesBackTheSame) {
  Image* card = nullptr;
  h.Register("Level", [&](Scene& s) {
    Canvas& canvas = Canvas::Create(s, "Canvas");
    GameObject& floor = s.CreateUIObject("Floor", &canvas.transform());
    floor.rectTransform()->sizeDelta = {1080, 1920};
    floor.AddComponent<Image>().sprite = Sprite::Named("background/0");
    GameObject& go = s.CreateUIObject("Card", &canvas.transform());
    go.rectTransform()->sizeDelta = {900, 1100};
    card = &go.AddComponent<Image>();
    card->sprite = Sprite::Named("ui/panel");
  });
  struct Case {
    const char* what;
    int framesApart;  // steps of 1/60 s between drawn frames
  } cases[] = {{"a frame every step", 1}, {"a frame every half second", 30}, {"a frame every 2.5 s", 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto b = Headless();
    ASSERT_TRUE(h.Load("Level"));
    h.Step();
    b->Render();
    const auto shown = b->CaptureFrame();
    ASSERT_TRUE(shown && b->textures().HasArt("ui/panel"));
    const double seen = h.engine().time().realtimeSinceStartup;
    card->gameObject().SetActive(false);
    // Drawn frames until the card has gone unseen for the unseen time, and one more.
    double at = seen;
    while (at - seen < TextureCache::kUnseenSeconds - 1e-6) {
      h.Step(c.framesApart);
      b->Render();
      at = h.engine().time().realtimeSinceStartup;
      const bool due = at - seen >= TextureCache::kUnseenSeconds - 1e-6;
      EXPECT_EQ(b->textures().HasArt("ui/panel"), !due) << at - seen << " s after it was last drawn";
      EXPECT_TRUE(b->textures().HasArt("background/0")) << "drawn on every frame";
    }
    const uint64_t uploads = b->textures().uploadCount();
    card->gameObject().SetActive(true);
    h.Step(c.framesApart);
    b->Render();
    EXPECT_EQ(b->textures().uploadCount() - uploads, 1u) << "made again, and only it";
    const auto again = b->CaptureFrame();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->rgba == shown->rgba) << "the card looks different made again";
  }
}

// The first frame of another scene that makes pictures keeps only what it shows (and what is
// held): the pictures of the scene before are not kept beside those it makes. Its second frame
// (the first after its behaviours have started) does the same; a later frame of the same scene
// keeps what it no longer shows for the unseen time.
TEST_F(BackendTest, TheFirstFrameOfAnotherSceneKeepsOnlyWhatItShows) {
  GameObject* apple = nullptr;
  h.Register("Orchard", [&](Scene& s) {
    apple = &s.CreateObject("Apple");
    apple->AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/apple");
    GameObject& kiwi = s.CreateObject("Kiwi");
    kiwi.AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/kiwi");
    kiwi.SetActive(false);
  });
  h.Register("Field", [](Scene& s) {
    s.CreateObject("Kiwi").AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/kiwi");
    s.CreateObject("Banana").AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/banana");  // made on its first frame
  });
  auto b = Headless();
  ASSERT_TRUE(h.Load("Orchard"));
  h.Step();
  b->Render();
  ASSERT_TRUE(b->textures().HasArt("fruit/apple"));
  h.Step();
  b->Render();
  ASSERT_TRUE(b->textures().HasArt("fruit/apple"));
  apple->SetActive(false);
  h.engine().scenes().active().Find("Kiwi")->SetActive(true);
  h.Step();
  b->Render();
  EXPECT_TRUE(b->textures().HasArt("fruit/apple")) << "the same scene: kept for the unseen time";
  EXPECT_TRUE(b->textures().HasArt("fruit/kiwi"));
  apple->SetActive(true);
  h.Step();
  b->Render();
  ASSERT_TRUE(h.Load("Field"));
  h.Step();
  b->Render();
  EXPECT_FALSE(b->textures().HasArt("fruit/apple")) << "another scene's first frame does not show it";
  EXPECT_TRUE(b->textures().HasArt("fruit/kiwi"));
  EXPECT_TRUE(b->textures().HasArt("fruit/banana"));
}

// Nothing is dropped while no frame is drawn, however long: the first frame drawn after a
// long pause sees what it shows before anything is dropped.
TEST_F(BackendTest, NoPictureAgesWhileNoFrameIsDrawn) {
  h.Register("Level", [](Scene& s) {
    s.CreateObject("Apple").AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/apple");
  });
  auto b = Headless();
  ASSERT_TRUE(h.Load("Level"));
  h.Step();
  b->Render();
  const uint64_t uploads = b->textures().uploadCount();
  h.StepSeconds(60);
  b->Render();
  EXPECT_TRUE(b->textures().HasArt("fruit/apple"));
  EXPECT_EQ(b->textures().uploadCount(), uploads) << "kept, not dropped and made again";
}

// What a script asks to have made ahead stays, undrawn, until its panel opens: both the
// pictures made for it and those it shares with what was on screen before. A request that
// lapses (the panel never opens) lets them go like any other.
TEST_F(BackendTest, PicturesAskedForAheadStayUntilThePanelOpensOrTheRequestLapses) {
  GameObject* panel = nullptr;
  GameObject* menu = nullptr;
  h.Register("Level", [&](Scene& s) {
    Canvas& canvas = Canvas::Create(s, "Canvas");
    auto image = [&](const char* name, Transform& parent, Vector2 size, const char* picture) -> GameObject& {
      GameObject& go = s.CreateUIObject(name, &parent);
      go.rectTransform()->sizeDelta = size;
      go.AddComponent<Image>().sprite = Sprite::Named(picture);
      return go;
    };
    image("Floor", canvas.transform(), {1080, 1920}, "background/0");
    menu = &image("Menu", canvas.transform(), {900, 400}, "ui/logo");
    panel = &image("Panel", canvas.transform(), {900, 1100}, "ui/panel");
    image("Logo", panel->transform(), {900, 400}, "ui/logo");  // shown in the menu before
    image("Ribbon", panel->transform(), {800, 170}, "ui/ribbon");
    panel->SetActive(false);
  });
  struct Case {
    const char* what;
    double opensAfter;  // seconds after the request
    bool kept;
  } cases[] = {{"opens after 8 s", 8, true}, {"never opens within the hold", TextureCache::kHoldSeconds + 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto b = Headless();
    ASSERT_TRUE(h.Load("Level"));
    h.Step();
    b->Render();
    ASSERT_TRUE(b->textures().HasArt("ui/logo"));
    h.engine().assets().MakeAheadUnder(*panel);
    menu->SetActive(false);
    const double asked = h.engine().time().realtimeSinceStartup;
    while (h.engine().time().realtimeSinceStartup - asked < c.opensAfter) {
      h.Step();
      b->Render();
      if (b->picturesMakingAhead() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(b->picturesMakingAhead(), 0u);
    for (const char* picture : {"ui/panel", "ui/logo", "ui/ribbon"}) {
      EXPECT_EQ(b->textures().HasArt(picture), c.kept) << picture;
    }
    const uint64_t uploads = b->textures().uploadCount();
    panel->SetActive(true);
    h.Step();
    b->Render();
    EXPECT_EQ(b->textures().uploadCount() - uploads, c.kept ? 0u : 3u) << "pictures made on the frame the panel opens";
  }
}

TEST(BackendRendererTest, OpenGlDrawnByTheCpuIsToldFromAGpusByItsRendererString) {
  const struct {
    const char* glRenderer;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1660/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Backend::IsSoftwareRasterizer(c.glRenderer), c.cpu) << c.glRenderer;
}

TEST(BackendRendererTest, AGpuIsToldByItsDeviceNode) {
  const struct {
    std::vector<const char*> nodes;  // made under a device folder; a trailing '/' makes a folder
    bool gpu;
  } cases[] = {
      {{}, false},
      {{"dri/"}, false},
      {{"dri/by-path/"}, false},
      {{"dri/card0"}, true},
      {{"dri/renderD128"}, true},
      {{"nvidia0"}, true},
      {{"nvidiactl"}, true},
      {{"mali0"}, true},
      {{"null", "tty0", "snd/"}, false},
  };
  for (const auto& c : cases) {
    const auto dev = std::filesystem::temp_directory_path() / ("fp-dev-" + std::to_string(getpid()));
    std::filesystem::remove_all(dev);
    std::filesystem::create_directories(dev);
    std::string listed;
    for (const char* n : c.nodes) {
      const std::string node(n);
      listed += node + " ";
      if (node.ends_with('/')) {
        std::filesystem::create_directories(dev / node);
      } else {
        std::filesystem::create_directories((dev / node).parent_path());
        std::ofstream(dev / node).put('\0');
      }
    }
    EXPECT_EQ(Backend::HasGpuDevice(dev), c.gpu) << listed;
    std::filesystem::remove_all(dev);
  }
}

// The window path on SDL's dummy video driver: a window that nobody sees.
class DummyWindowTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendOptions o;
    o.videoDriver = "dummy";
    o.audio = false;
    o.windowWidth = 540;
    o.windowHeight = 960;
    o.resizeSettleSeconds = 1e9;  // a resize never settles here: no test depends on the clock
    b = Backend::Create(h.engine(), assets, o);
    ASSERT_TRUE(b);
    ASSERT_FALSE(b->headless()) << "the dummy driver gives a window";
  }
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  std::unique_ptr<Backend> b;
};

TEST_F(DummyWindowTest, DrawsAtTheWindowsResolutionAndScreenshotsIt) {
  EXPECT_EQ(b->frameWidth(), 540);
  EXPECT_EQ(b->frameHeight(), 960);
  h.Register("Demo", [](Scene& s) { BuildDemoScene(s); });
  ASSERT_TRUE(h.Load("Demo"));
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(b->PumpEvents());
    h.Step();
    b->Render();
  }
  const ShotPath path("demo_window_540.png");
  ASSERT_TRUE(b->SaveScreenshot(path.string()));
  const auto png = ImageDecoder{}.DecodeFile(path);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 540);
  EXPECT_NEAR(b->textures().scale(), 0.5f, 1e-6) << "art is rasterized for the window, not the reference canvas";
}

TEST_F(DummyWindowTest, ResizingLetterboxesAndKeepsTheArtRasterUntilTheSizeSettles) {
  h.Register("Demo", [](Scene& s) { BuildDemoScene(s); });
  ASSERT_TRUE(h.Load("Demo"));
  b->PumpEvents();
  b->Render();
  ASSERT_NEAR(b->textures().scale(), 0.5f, 1e-6);
  SDL_SetWindowSize(b->window(), 800, 800);
  b->PumpEvents();
  EXPECT_EQ(b->frameHeight(), 800) << "a square window shows the portrait screen between bars";
  EXPECT_NEAR(b->frameWidth(), 450, 1);
  b->Render();
  EXPECT_NEAR(b->textures().scale(), 0.5f, 1e-6) << "no re-rasterizing while the size may still change";
  const auto frame = b->CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->height, 800);
}

TEST_F(DummyWindowTest, AFrameFillingTheWindowIsDrawnInItsOwnSurfaceAndLooksAsOneDrawnWhole) {
  // The dummy window is drawn by SDL's software renderer. Filling the window, the frame is
  // drawn in the window's surface, the changed areas only, frame after frame; letterboxed it
  // has a frame of its own; back to the full size it is drawn whole into the new surface.
  ASSERT_EQ(b->rendererName(), "software");
  h.Register("Demo", [](Scene& s) { BuildDemoScene(s); });
  ASSERT_TRUE(h.Load("Demo"));
  const auto offFromWhole = [&] {
    const auto partly = b->CaptureFrame();
    b->RedrawAll();
    b->Render();
    const auto whole = b->CaptureFrame();
    int off = 0;
    for (std::size_t k = 0; k < whole->rgba.size(); ++k) off += std::abs(int{whole->rgba[k]} - int{partly->rgba[k]}) > 32;
    return off;
  };
  const struct {
    int width, height;
    bool into;
  } sizes[] = {{540, 960, true}, {800, 800, false}, {540, 960, true}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    SDL_SetWindowSize(b->window(), size.width, size.height);
    b->PumpEvents();
    EXPECT_EQ(b->drawsIntoWindow(), size.into);
    const uint64_t drawn = b->framesDrawn();
    for (int i = 0; i < 8; ++i) {
      h.StepSeconds(0.05);
      b->Render();
    }
    EXPECT_GT(b->framesDrawn(), drawn);
    // As in a headless frame: a clipped stretch may round a few edge pixels differently.
    EXPECT_LT(offFromWhole(), b->frameWidth() * b->frameHeight() * 4 / 1000);
  }
}

TEST_F(DummyWindowTest, ASlowDriftIsDrawnAFewTimesASecondAndAnyOtherChangeOnItsFrame) {
  GameObject* logo = nullptr;
  h.Register("Idle", [&](Scene& s) {
    logo = &s.CreateObject("Logo");
    logo->AddComponent<SpriteRenderer>().sprite = SolidSprite({1, 1, 1, 1}, 2);
  });
  ASSERT_TRUE(h.Load("Idle"));
  h.Step();
  b->Render();
  const uint64_t before = b->framesDrawn();
  for (int i = 0; i < 60; ++i) {  // a second of a bob well under half a pixel a frame
    logo->transform().localPosition.y += 0.002f;
    h.Step();
    b->Render();
  }
  EXPECT_GE(b->framesDrawn() - before, 5u);
  EXPECT_LE(b->framesDrawn() - before, 7u) << "about six frames a second";

  const auto moved = [&](const char* what, const std::function<void()>& change) {
    const uint64_t n = b->framesDrawn();
    change();
    h.Step();
    b->Render();
    EXPECT_EQ(b->framesDrawn(), n + 1) << what << " is drawn on its frame";
  };
  moved("a jump", [&] { logo->transform().localPosition.x += 0.5f; });
  moved("a tint", [&] { logo->GetComponent<SpriteRenderer>()->color = {1, 0, 0, 1}; });
  moved("a hide", [&] { logo->SetActive(false); });
}

// A window nobody can see draws and presents nothing and holds its sound, whatever changes;
// shown again, it draws the frame as it is now and its sound goes on.
TEST_F(BackendTest, AHiddenOrMinimizedWindowDrawsNothingAndPausesItsSound) {
  BackendOptions o;
  o.videoDriver = "dummy";
  o.audioDriver = "dummy";
  auto w = Backend::Create(h.engine(), assets, o);
  ASSERT_TRUE(w);
  ASSERT_FALSE(w->headless());
  GameObject* logo = nullptr;
  h.Register("Idle", [&](Scene& s) {
    logo = &s.CreateObject("Logo");
    logo->AddComponent<SpriteRenderer>().sprite = SolidSprite({1, 1, 1, 1}, 2);
  });
  ASSERT_TRUE(h.Load("Idle"));
  h.Step();
  w->Render();  // the first frame; the sound device opens after it
  w->WaitForAudioDevice();
  h.Step();
  w->Render();  // and is taken over between frames
  MixerAudioService* mixer = w->mixer();
  ASSERT_TRUE(mixer) << "the dummy audio driver gives a device";
  const ObjectId voice{9001, 1};
  mixer->Play(voice, AudioClip::Named("machine_loop"), 1, true);
  struct Case {
    const char* what;
    SDL_WindowEventID away, back;
  };
  for (const Case& c : {Case{"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                        Case{"minimized", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
    SCOPED_TRACE(c.what);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = c.away;
    w->ProcessEvent(e);
    EXPECT_FALSE(w->visible());
    EXPECT_TRUE(mixer->IsVoicePaused(voice));
    const uint64_t drawn = w->framesDrawn(), presented = w->framesPresented();
    for (int i = 0; i < 30; ++i) {
      logo->transform().localPosition.x += 0.1f;
      h.Step();
      w->Render();
    }
    EXPECT_EQ(w->framesDrawn(), drawn);
    EXPECT_EQ(w->framesPresented(), presented);
    e.window.event = c.back;
    w->ProcessEvent(e);
    EXPECT_TRUE(w->visible());
    EXPECT_FALSE(mixer->IsVoicePaused(voice));
    EXPECT_TRUE(mixer->IsVoicePlaying(voice));
    h.Step();
    w->Render();
    EXPECT_EQ(w->framesDrawn(), drawn + 1) << "shown again, the frame as it is now";
    EXPECT_EQ(w->framesPresented(), presented + 1);
  }
}

TEST_F(DummyWindowTest, MouseEventsReachTheEngineInLogicalPixels) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 135;  // a quarter across, a quarter down
  e.button.y = 240;
  Push(e);
  ASSERT_TRUE(b->PumpEvents());
  h.Step();
  EXPECT_TRUE(h.engine().input().down());
  EXPECT_NEAR(h.engine().input().position().x, 270, 2);
  EXPECT_NEAR(h.engine().input().position().y, 1440, 2);
  e.type = SDL_MOUSEBUTTONUP;
  Push(e);
  b->PumpEvents();
  h.Step();
  EXPECT_TRUE(h.engine().input().up());
}

TEST_F(DummyWindowTest, FocusChangesAreLoggedAndReported) {
  std::vector<bool> heard;
  b->SetFocusHandler([&](bool f) { heard.push_back(f); });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  b->PumpEvents();
  EXPECT_FALSE(b->focused());
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(e);
  b->PumpEvents();
  EXPECT_TRUE(b->focused());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_EQ(h.log().Count(LogLevel::Info, "focus lost"), 1);
  EXPECT_EQ(h.log().Count(LogLevel::Info, "focus regained"), 1);
}

TEST_F(DummyWindowTest, ScreenStaysAwakeUnlessTheGameAllowsSleep) {
  b->PumpEvents();
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  h.engine().sleepTimeout = Screen::NeverSleep;
  b->PumpEvents();
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  h.engine().sleepTimeout = 30;
  b->PumpEvents();
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(DummyWindowTest, AnAppPollingSdlItselfHandsEventsOverOneByOne) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 270;
  e.button.y = 480;
  b->ProcessEvent(e);
  h.Step();
  EXPECT_TRUE(h.engine().input().down());
  EXPECT_NEAR(h.engine().input().position().x, 540, 2);
  e.type = SDL_QUIT;
  b->ProcessEvent(e);
  EXPECT_FALSE(b->PumpEvents());
}

TEST_F(DummyWindowTest, F11AndAltEnterSwitchFullScreenAndNeverReachTheGame) {
  const auto fullscreen = [this] { return (SDL_GetWindowFlags(b->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
  ASSERT_FALSE(fullscreen());
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F11;
  Push(e);
  b->PumpEvents();
  EXPECT_TRUE(fullscreen());
  e.key.keysym.sym = SDLK_RETURN;
  e.key.keysym.mod = KMOD_LALT;
  Push(e);
  b->PumpEvents();
  h.Step();
  EXPECT_FALSE(fullscreen());
  EXPECT_FALSE(h.engine().input().keyDown(KeyCode::Return)) << "Alt+Enter is the window's, not the game's";
  e.key.keysym.mod = KMOD_NONE;
  Push(e);
  b->PumpEvents();
  h.Step();
  EXPECT_FALSE(fullscreen());
  EXPECT_TRUE(h.engine().input().keyDown(KeyCode::Return)) << "Enter alone is the game's";
}

// A controller plugged in while the game runs (SDL's virtual controller): its A holds the
// screen, and pulling it out lets go.
TEST_F(DummyWindowTest, AControllerPluggedInHoldsTheScreenUntilItIsPulledOut) {
  // Nobody gives the dummy window the keyboard focus; SDL drops controller input without it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  b->PumpEvents();
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_TRUE(stick) << "the backend opened the controller when it arrived";
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  b->PumpEvents();
  h.Step();
  EXPECT_TRUE(h.engine().input().down());
  h.Step(3);
  EXPECT_TRUE(h.engine().input().held());
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  b->PumpEvents();
  h.Step();
  EXPECT_TRUE(h.engine().input().up());
  EXPECT_FALSE(h.engine().input().held());
  SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(DummyWindowTest, QuitEndsThePump) {
  EXPECT_TRUE(b->PumpEvents());
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  EXPECT_FALSE(b->PumpEvents());
  EXPECT_FALSE(b->PumpEvents());
}

// A frame that would look like the one shown is neither drawn nor shown again; any change
// to what is seen is drawn on the frame it happens.
class UnchangedFrameTest : public RenderFixture {};

TEST_F(UnchangedFrameTest, OnlyFramesThatChangedAreDrawn) {
  GameObject* mover = nullptr;
  GameObject* other = nullptr;
  Text* label = nullptr;
  GameObject* offscreen = nullptr;
  Show([&](Scene& s) {
    mover = &AddSolid(s, "Mover", {0, 0, 1, 1}, {0, 0});
    other = &AddSolid(s, "Other", {0, 1, 0, 1}, {-3, 3});
    offscreen = &AddSolid(s, "Far", {1, 1, 1, 1}, {40, 0});
    Canvas& canvas = Canvas::Create(s, "Canvas");
    GameObject& t = s.CreateUIObject("Label", &canvas.transform());
    t.rectTransform()->sizeDelta = {600, 200};
    t.rectTransform()->set_anchoredPosition({0, -600});
    label = &t.AddComponent<Text>();
    label->text = "12";
    label->fontSize = 80;
  });
  SecondNetworkSdk& ads = h.engine().System<SecondNetworkSdk>();
  AdNetworkBehaviour fill;
  fill.banner.fillRate = 1;
  fill.banner.loadLatency = 0;
  ads.simulator().Configure(fill);
  auto banner = ads.CreateBanner("b", SecondNetworkBannerSize::Standard, SecondNetworkAdPosition::Bottom);
  banner->Load({});
  banner->Hide();

  Draw();
  uint64_t drawn = backend->framesDrawn();
  auto rest = [&](const char* after) {
    for (int i = 0; i < 3; ++i) {
      h.Step();
      backend->Render();
    }
    EXPECT_EQ(backend->framesDrawn(), drawn) << "nothing changed after: " << after;
  };
  rest("the first frame");
  EXPECT_EQ(backend->framesUnchanged(), 3u);

  const struct {
    const char* what;
    std::function<void()> change;
    bool part;  // only part of the frame is drawn again
  } changes[] = {
      {"a move", [&] { mover->transform().localPosition = {2, 0, 0}; }, true},
      {"a tint", [&] { mover->GetComponent<SpriteRenderer>()->color = {1, 0, 0, 1}; }, true},
      {"a new picture", [&] { mover->GetComponent<SpriteRenderer>()->sprite = SolidSprite({1, 1, 0, 1}); }, true},
      {"an object hidden", [&] { other->SetActive(false); }, true},
      {"an object shown", [&] { other->SetActive(true); }, true},
      {"a text", [&] { label->text = "13"; }, false},
      {"a banner shown", [&] { banner->Show(); }, true},
      {"a banner hidden", [&] { banner->Hide(); }, true},
  };
  for (const auto& c : changes) {
    c.change();
    h.Step();
    Draw();
    EXPECT_EQ(backend->framesDrawn(), ++drawn) << c.what << " is drawn on its frame";
    if (c.part) {
      long drawnArea = 0;
      for (const SDL_Rect& r : backend->sceneRenderer().lastAreas()) drawnArea += long{r.w} * r.h;
      EXPECT_LT(drawnArea, 1080L * 1920 / 4) << c.what << " draws only where it changed";
    }
    // Only the changed areas were drawn again: the frame is the one a whole redraw gives.
    const auto partly = frame;
    backend->RedrawAll();
    Draw();
    ++drawn;
    int off = 0, worst = 0;
    for (std::size_t i = 0; i < frame->rgba.size(); ++i) {
      const int d = std::abs(int{frame->rgba[i]} - int{partly->rgba[i]});
      off += d > 0;
      worst = std::max(worst, d);
    }
    EXPECT_EQ(off, 0) << "after " << c.what << ", worst " << worst;
    rest(c.what);
  }
  EXPECT_EQ(AtWorld({2, 0}).r, 255) << "the mover, red, where it moved to";
  EXPECT_EQ(AtWorld({0, 0}).r + AtWorld({0, 0}).b, 0) << "and nothing left where it was";

  offscreen->transform().localPosition = {41, 0, 0};
  h.Step();
  backend->Render();
  EXPECT_EQ(backend->framesDrawn(), drawn) << "a move outside the screen changes nothing seen";
}

TEST_F(UnchangedFrameTest, DrawingOnlyTheChangedAreasGivesTheWholeFrame) {
  // Moving fruit, a scrolling belt, masked juice, particles and the UI, drawn frame by frame.
  Show([](Scene& s) { BuildDemoScene(s); });
  Draw();
  for (int i = 0; i < 12; ++i) {
    h.StepSeconds(0.05);
    Draw();
    const auto partly = frame;
    backend->RedrawAll();
    Draw();
    int off = 0, worst = 0;
    for (std::size_t k = 0; k < frame->rgba.size(); ++k) {
      const int d = std::abs(int{frame->rgba[k]} - int{partly->rgba[k]});
      off += d > 0;
      worst = std::max(worst, d);
    }
    // The software renderer rounds a clipped stretch from where the clip starts: a few
    // pixels along the areas' edges may differ slightly.
    EXPECT_LT(off, static_cast<int>(frame->rgba.size() / 1000)) << "frame " << i;
    EXPECT_LE(worst, 32) << "frame " << i;
  }
}

TEST_F(BackendTest, ClockIsMonotonic) {
  auto b = Headless();
  const double t0 = b->NowSeconds();
  EXPECT_GE(t0, 0.0);
  EXPECT_GE(b->NowSeconds(), t0);
}

// A real window on a real display: runs under `xvfb-run -a`, skipped without a display.
TEST_F(BackendTest, RealWindowRendersFramesAndScreenshots) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  // SDL loads the X11, GL driver and D-Bus libraries at run time and unloads them with the
  // window; pinning them keeps their names for the leak checker's suppressions (by library).
  for (const char* lib : {"libX11.so.6", "libX11-xcb.so.1", "libxcb.so.1", "libXext.so.6", "libXcursor.so.1", "libXi.so.6",
                          "libXfixes.so.3", "libXrandr.so.2", "libXss.so.1", "libGLX_mesa.so.0", "libGL.so.1", "libdbus-1.so.3",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);
  }
  BackendOptions o;
  o.audio = false;
  o.vsync = false;
  auto b = Backend::Create(h.engine(), assets, o);
  ASSERT_TRUE(b);
  ASSERT_FALSE(b->headless());
  std::cout << "renderer: " << b->rendererName() << ", frame " << b->frameWidth() << "x" << b->frameHeight() << "\n";
  h.Register("Demo", [](Scene& s) { BuildDemoScene(s); });
  ASSERT_TRUE(h.Load("Demo"));
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(b->PumpEvents());
    h.Step();
    b->Render();
  }
  const ShotPath path("demo_xwindow.png");
  ASSERT_TRUE(b->SaveScreenshot(path.string()));
  const auto frame = b->CaptureFrame();
  ASSERT_TRUE(frame);
  int lit = 0;
  for (std::size_t i = 0; i < frame->rgba.size(); i += 4 * 97) lit += frame->rgba[i] + frame->rgba[i + 1] > 60;
  EXPECT_GT(lit, static_cast<int>(frame->rgba.size() / (4 * 97) / 2));
}

// Sets its scene up at Start as the game's scripts do: hides "Default" and shows "Chosen". With
// `spawnEveryFrame` it also adds an object with a behaviour of its own on every frame, so some
// Start is always waiting when the frame is drawn.
class SetUpAtStart : public MonoBehaviour {
 public:
  bool spawnEveryFrame = false;
  void Start() override {
    gameObject().scene().Find("Default")->SetActive(false);
    gameObject().scene().Find("Chosen")->SetActive(true);
  }
  void Update() override {
    if (spawnEveryFrame) gameObject().scene().CreateObject("Spawned").AddComponent<SetUpAtStartProbe>();
  }
  class SetUpAtStartProbe : public MonoBehaviour {};
};

TEST_F(DummyWindowTest, ASceneJustLoadedIsFirstDrawnOnceItsBehavioursHaveStarted) {
  bool spawning = false;
  h.Register("First", [](Scene& s) { s.CreateObject("Apple").AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/apple"); });
  h.Register("Second", [&spawning](Scene& s) {
    s.CreateObject("Default").AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/banana");
    GameObject& chosen = s.CreateObject("Chosen");
    chosen.AddComponent<SpriteRenderer>().sprite = Sprite::Named("fruit/kiwi");
    chosen.SetActive(false);
    s.CreateObject("Script").AddComponent<SetUpAtStart>().spawnEveryFrame = spawning;
  });
  for (const bool spawn : {false, true}) {
    SCOPED_TRACE(spawn ? "a Start always waiting" : "plain");
    spawning = spawn;
    ASSERT_TRUE(h.Load("First"));
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(b->PumpEvents());
      h.Step();
      b->Render();
    }
    const auto before = b->CaptureFrame();
    ASSERT_TRUE(before);
    ASSERT_TRUE(h.engine().scenes().LoadScene("Second"));
    h.Step();  // the load happens at the frame's end: nothing of Second has started
    b->Render();
    const auto held = b->CaptureFrame();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->rgba, before->rgba) << "the window keeps the last frame rather than the scene as built";
    EXPECT_FALSE(b->textures().HasArt("fruit/banana")) << "the default the script hides is never drawn";
    h.Step();
    b->Render();
    const auto started = b->CaptureFrame();
    ASSERT_TRUE(started);
    EXPECT_NE(started->rgba, before->rgba) << "the next frame draws the scene, set up";
    EXPECT_TRUE(b->textures().HasArt("fruit/kiwi"));
    EXPECT_FALSE(b->textures().HasArt("fruit/banana"));
  }
}

}  // namespace
}  // namespace fp::sdl::test
