// The menu's two background loops on the real sound service (SDL's dummy audio driver), the
// game's scenes driven frame by frame on the headless harness, each frame drawn by a headless
// backend (which makes sounds ahead between frames, one at a time on a worker). The menu plays one loop, picked at its
// start; once play begins the menu is switched off and neither loop is kept through the level.
// The "Loading" scene makes both again behind it while the next level loads, so whichever the
// next menu picks is made before it plays; no play ever waits for a sound made on the frame's
// thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "menu/MainmenuObj.h"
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
  const art::GameAssetSource art_;
  const std::thread::id frameThread_ = std::this_thread::get_id();
};

TEST(MenuLoopsTest, TheMenusLoopsGoWithItAndAreMadeAgainBehindTheNextLoadingScreen) {
  art::InstallArtMetrics();
  const FrameThreadSounds assets;
  fp::test::Harness h;
  BackendOptions o;
  o.headless = true;
  o.audioDriver = "dummy";
  auto backend = Backend::Create(h.engine(), assets, o);
  ASSERT_TRUE(backend);
  MixerAudioService* mixer = backend->mixer();
  ASSERT_TRUE(mixer) << "the dummy audio driver gives a device";
  SceneCatalog::RegisterAll(h.engine().scenes());
  // A frame, and the sound the backend started making after it finished before the next (so
  // the test does not depend on how fast the worker is).
  const auto frame = [&] {
    h.Step();
    backend->Render();
    for (int k = 0; k < 5000 && mixer->synthesizing(); ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      backend->Render();
    }
  };
  const char* const loops[] = {"ambience", "music"};
  // Through a loading screen, tapped as soon as it lets the player on; at its last frame
  // both loops are made already.
  const auto throughLoading = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(h.engine().scenes().active().name(), "Loading");
    frame();  // its start holds the button back
    for (int i = 0; i < 20 * 60 && !h.Find(LoadingScene::kHandler)->GetComponent<Button>()->enabled(); ++i) frame();
    for (const char* loop : loops) EXPECT_TRUE(mixer->IsLoaded(loop)) << loop << " is made before the menu starts";
    ASSERT_TRUE(h.Click(LoadingScene::kHandler));
    frame();
    ASSERT_EQ(h.engine().scenes().active().name(), "JuiceMaking");
  };
  // The menu has started and plays one of its loops.
  const auto menuPlaysOneLoop = [&](const char* when) {
    SCOPED_TRACE(when);
    frame();
    MainmenuObj* menu = h.Get<MainmenuObj>("Canvas/MainMenu");
    ASSERT_TRUE(menu);
    int playing = 0;
    for (const Ref<AudioSource>& loop : menu->BgSounds) {
      ASSERT_TRUE(loop);
      if (loop->isPlaying()) {
        ++playing;
        EXPECT_TRUE(mixer->IsVoicePlaying(loop->id())) << loop->clip.name() << " sounds";
      }
    }
    EXPECT_EQ(playing, 1);
  };

  ASSERT_TRUE(h.Load("Loading"));
  throughLoading("the first loading screen");
  menuPlaysOneLoop("the first menu");
  for (int i = 0; i < 10 * 60 && !h.Find("Canvas/MainMenu/TapToStart")->activeSelf(); ++i) frame();
  ASSERT_TRUE(h.Click("Canvas/MainMenu/TapToStart"));
  for (int i = 0; i < 5 * 60 && h.Find("Canvas/MainMenu")->activeSelf(); ++i) frame();
  ASSERT_FALSE(h.Find("Canvas/MainMenu")->activeSelf()) << "play has begun";
  frame();
  for (const char* loop : loops) EXPECT_FALSE(mixer->IsLoaded(loop)) << loop << " is not kept through the level";
  EXPECT_TRUE(mixer->IsLoaded("machine_loop")) << "the level's own loops stay";
  for (int i = 0; i < 3 * 60; ++i) frame();
  for (const char* loop : loops) EXPECT_FALSE(mixer->IsLoaded(loop)) << loop << " is not made again in the level";

  // The level is over: its reward screen leaves through the loading screen.
  SceneManager::LoadScene("Loading");
  frame();
  throughLoading("the next loading screen");
  menuPlaysOneLoop("the next menu");
  EXPECT_EQ(assets.onFrameThread.load(), 0) << "every sound was made ahead, on the worker";
}

}  // namespace
}  // namespace fp::sdl::test
