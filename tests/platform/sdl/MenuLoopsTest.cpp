// The menu's two background loops on the real sound service (SDL's dummy audio driver), the
// game's scenes driven frame by frame on the headless harness, each frame drawn by a headless
// backend (which makes sounds ahead between frames, one at a time on a worker). The menu plays one loop, picked at its
// start; once play begins the menu is switched off and neither loop is kept through the level.
// The "Loading" scene makes both again behind it while the next level loads, so whichever the
// next menu picks is made before it plays; where nothing could make it ahead (a restart, a
// sound device that came after the menu's start) it sounds once made. No sound is ever made on
// the frame's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "menu/MainmenuObj.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Button.h"
#include "platform/sdl/Backend.h"
#include "platform/sdl/MixerAudioService.h"
#include "scenes/LoadingScene.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

namespace fp::sdl::test {
namespace {

// The game's own art and sound, counting the sounds synthesized on the thread that made it
// (the frame's thread: the test's).
class FrameThreadSounds final : public AssetSource {
 public:
  std::optional<PictureInfo> FindPicture(std::string_view name) const override { return art_.FindPicture(name); }
  std::shared_ptr<Texture2D> RasterizePicture(std::string_view name, float scale) const override {
    return art_.RasterizePicture(name, scale);
  }
  bool RasterSize(std::string_view name, float scale, int* width, int* height) const override {
    return art_.RasterSize(name, scale, width, height);
  }
  bool RasterizePictureInto(std::string_view name, float scale, uint8_t* rgba, int width, int height) const override {
    return art_.RasterizePictureInto(name, scale, rgba, width, height);
  }
  std::shared_ptr<Texture2D> RasterizePictureSized(std::string_view name, int width, int height) const override {
    return art_.RasterizePictureSized(name, width, height);
  }
  bool RasterizePictureSizedInto(std::string_view name, uint8_t* rgba, int width, int height) const override {
    return art_.RasterizePictureSizedInto(name, rgba, width, height);
  }
  std::optional<SoundInfo> FindSound(std::string_view name) const override { return art_.FindSound(name); }
  PcmSound SynthesizeSound(std::string_view name) const override {
    if (std::this_thread::get_id() == frameThread_) ++onFrameThread;
    return art_.SynthesizeSound(name);
  }
  bool RasterizesOnAnyThread() const override { return art_.RasterizesOnAnyThread(); }
  bool SynthesizesOnAnyThread() const override { return art_.SynthesizesOnAnyThread(); }
  bool RasterizesSized() const override { return art_.RasterizesSized(); }

  mutable std::atomic<int> onFrameThread{0};

 private:
  const art::GameAssetSource art_{};
  const std::thread::id frameThread_ = std::this_thread::get_id();
};

class MenuLoopsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { art::InstallArtMetrics(); }
  // A headless backend on the dummy audio device: opened as it is made, or (as a window does)
  // on a worker after the first frame.
  void Open(bool deviceAfterFirstFrame = false) {
    BackendOptions o;
    o.headless = true;
    o.audioDriver = "dummy";
    o.audioInBackground = deviceAfterFirstFrame;
    backend = Backend::Create(h.engine(), assets, o);
    ASSERT_TRUE(backend);
    SceneCatalog::RegisterAll(h.engine().scenes());
  }
  MixerAudioService* mixer() const { return backend->mixer(); }
  // A frame, and the sound the backend started making after it finished before the next (so
  // the test does not depend on how fast the worker is).
  void Frame() {
    h.Step();
    backend->Render();
    for (int k = 0; k < 5000 && mixer() && mixer()->synthesizing(); ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      backend->Render();
    }
  }
  // The menu's loop that plays (it picks one at its start), or null.
  AudioSource* MenuLoop() const {
    MainmenuObj* menu = h.Get<MainmenuObj>("Canvas/MainMenu");
    if (!menu) return nullptr;
    AudioSource* playing = nullptr;
    for (const Ref<AudioSource>& loop : menu->BgSounds) {
      if (loop && loop->isPlaying()) {
        EXPECT_EQ(playing, nullptr) << "one loop at a time";
        playing = loop.get();
      }
    }
    return playing;
  }
  // Frames until the menu's loop sounds on the device; false if it does not within a second.
  bool MenuLoopSounds() {
    for (int i = 0; i < 60; ++i) {
      AudioSource* loop = MenuLoop();
      if (loop && mixer() && mixer()->IsVoicePlaying(loop->id())) return true;
      Frame();
    }
    return false;
  }

  static constexpr const char* kLoops[] = {"ambience", "music"};
  const FrameThreadSounds assets{};
  fp::test::Harness h;
  std::unique_ptr<Backend> backend;
};

TEST_F(MenuLoopsTest, TheMenusLoopsGoWithItAndAreMadeAgainBehindTheNextLoadingScreen) {
  Open();
  ASSERT_TRUE(mixer()) << "the dummy audio driver gives a device";
  // Through a loading screen, tapped as soon as it lets the player on; at its last frame
  // both loops are made already, and the menu's pick sounds from its start.
  const auto throughLoading = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(h.engine().scenes().active().name(), "Loading");
    Frame();  // its start holds the button back
    for (int i = 0; i < 20 * 60 && !h.Find(LoadingScene::kHandler)->GetComponent<Button>()->enabled(); ++i) Frame();
    for (const char* loop : kLoops) EXPECT_TRUE(mixer()->IsLoaded(loop)) << loop << " is made before the menu starts";
    ASSERT_TRUE(h.Click(LoadingScene::kHandler));
    Frame();
    ASSERT_EQ(h.engine().scenes().active().name(), "JuiceMaking");
    AudioSource* loop = MenuLoop();
    ASSERT_TRUE(loop);
    EXPECT_TRUE(mixer()->IsVoicePlaying(loop->id())) << loop->clip.name() << " sounds from the menu's start";
  };

  ASSERT_TRUE(h.Load("Loading"));
  throughLoading("the first loading screen");
  for (int i = 0; i < 10 * 60 && !h.Find("Canvas/MainMenu/TapToStart")->activeSelf(); ++i) Frame();
  ASSERT_TRUE(h.Click("Canvas/MainMenu/TapToStart"));
  for (int i = 0; i < 5 * 60 && h.Find("Canvas/MainMenu")->activeSelf(); ++i) Frame();
  ASSERT_FALSE(h.Find("Canvas/MainMenu")->activeSelf()) << "play has begun";
  Frame();
  for (const char* loop : kLoops) EXPECT_FALSE(mixer()->IsLoaded(loop)) << loop << " is not kept through the level";
  EXPECT_TRUE(mixer()->IsLoaded("machine_loop")) << "the level's own loops stay";
  for (int i = 0; i < 3 * 60; ++i) Frame();
  for (const char* loop : kLoops) EXPECT_FALSE(mixer()->IsLoaded(loop)) << loop << " is not made again in the level";

  // The restart button loads the level again at once: the menu's pick, not made (the first
  // time let go with the menu, later let go here as a level would), is made behind its first
  // frames and sounds once made; no frame makes it. Restarted with other random streams until
  // each loop has been picked.
  std::set<std::string> picked;
  for (uint32_t seed = 1; seed < 20 && picked.size() < 2; ++seed) {
    SCOPED_TRACE(seed);
    mixer()->Release({kLoops[0], kLoops[1]});
    Random::InitState(seed);
    SceneManager::LoadScene("JuiceMaking");
    h.Step();
    backend->Render();  // the worker starts on a loop
    h.Step();           // the menu's start
    AudioSource* loop = MenuLoop();
    ASSERT_TRUE(loop);
    picked.insert(loop->clip.name());
    EXPECT_TRUE(MenuLoopSounds());
  }
  EXPECT_EQ(picked.size(), 2u);

  // The level is over: its reward screen leaves through the loading screen.
  SceneManager::LoadScene("Loading");
  Frame();
  throughLoading("the next loading screen");
  EXPECT_EQ(assets.onFrameThread.load(), 0) << "every sound was made ahead, on the worker";
}

// A window opens its sound device after its first frame, when the menu may have started: its
// loop sounds once the device has come and the loop is made.
TEST_F(MenuLoopsTest, AMenuThatStartsBeforeTheDeviceHasComeSoundsItsLoopOnceItHas) {
  Open(true);
  ASSERT_TRUE(h.Load("JuiceMaking"));
  Frame();
  ASSERT_FALSE(mixer()) << "no device before the first frame";
  ASSERT_TRUE(MenuLoop()) << "the menu has picked its loop";
  backend->WaitForAudioDevice();
  ASSERT_TRUE(MenuLoopSounds());
  EXPECT_EQ(assets.onFrameThread.load(), 0);
}

}  // namespace
}  // namespace fp::sdl::test
