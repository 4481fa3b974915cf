// A level played by the built-in player, every frame drawn headless as the window draws it:
// the menu's tap prompt and buttons, the play screen, the glass bar's guide hand, the
// completion panel and the reward screen each have their pictures made before the frame they
// open on, so none of them is rasterized on the frame it first shows; but for the reward
// screen's backdrop, which fills the screen: it is made on that frame, in the room of the
// level's background it hides, and the two are never kept at once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/AutoPlayer.h"
#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scenes.h"
#include "RenderFixture.h"
#include "platform/sdl/Backend.h"
#include "platform/sdl/TextureCache.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

namespace fp::sdl::test {
namespace {

TEST(LevelPicturesAheadTest, PanelsOpenWithTheirPicturesAlreadyMade) {
  art::InstallArtMetrics();
  const art::GameAssetSource assets;
  fp::test::Harness h;
  auto b = HeadlessBackend(h, assets);
  ASSERT_TRUE(b);
  SceneCatalog::RegisterAll(h.engine().scenes());
  ASSERT_TRUE(h.Load("Splash"));
  for (int i = 0; i < 10 * 60 && h.engine().scenes().active().name() != "JuiceMaking"; ++i) {
    h.Step();
    b->Render();
  }
  ASSERT_EQ(h.engine().scenes().active().name(), "JuiceMaking");
  struct Panel {
    const char* path;
    std::vector<std::string> pictures;  // what it shows first among its own pictures
    bool opened = false;
  };
  Panel panels[] = {{"Canvas/MainMenu/TapToStart", {"ui/button/green"}},
                    {"Canvas/MainMenu/BtnPanel", {"ui/icon/settings", "ui/icon/spin"}},
                    {"GamePlay/PressColumn", {"hand/0/press", "machine/blade"}},
                    {"Canvas/GlassBtnGrid/GlassBtnGridBtn1/GuideHand1_1", {"ui/icon/hand_pointer"}},
                    {"Canvas/LevelCompObj", {"ui/bar/back", "ui/star/off"}},
                    {"Canvas/LevelCal", {"ui/ribbon", "ui/reward/frame"}}};
  AutoPlayer player(h.engine());
  for (int frame = 0; frame < 40 * 60 && !std::end(panels)[-1].opened; ++frame) {
    std::vector<bool> shownBefore;
    for (Panel& p : panels) {
      const GameObject* go = h.Find(p.path);
      shownBefore.push_back(go && go->activeInHierarchy());
    }
    player.BeforeFrame();
    h.Step();
    for (std::size_t i = 0; i < std::size(panels); ++i) {
      Panel& p = panels[i];
      const GameObject* go = h.Find(p.path);
      if (p.opened || shownBefore[i] || !go || !go->activeInHierarchy()) continue;
      p.opened = true;
      for (const std::string& picture : p.pictures) {
        EXPECT_TRUE(b->textures().HasArt(picture)) << p.path << " opened before '" << picture << "' was made";
      }
    }
    b->Render();
    // What a script asked for ahead is made before the game goes on, so this test does not
    // hang on how fast the machine is: the frame is drawn again (unchanged) until it is done.
    for (int k = 0; k < 5000 && b->picturesMakingAhead() > 0; ++k) {
      b->Render();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      EXPECT_FALSE(b->textures().HasArt("ui/reward/backdrop") && b->textures().HasArt("background/0")) << "frame " << frame;
    }
    ASSERT_EQ(b->picturesMakingAhead(), 0u);
    EXPECT_FALSE(b->textures().HasArt("ui/reward/backdrop") && b->textures().HasArt("background/0")) << "frame " << frame;
    EXPECT_EQ(b->textures().HasArt("ui/reward/backdrop"), std::end(panels)[-1].opened) << "frame " << frame;
  }
  for (const Panel& p : panels) EXPECT_TRUE(p.opened) << p.path << " never opened";
}

// A level played once and drawn six times a second by two backends: one dropping what no
// frame drew for a while, one keeping every picture (the engine's asset service is the
// dropping one's: it has the panels' pictures made ahead, the other makes them as they are
// first drawn, which draws the same). What is dropped and made again when it shows again (the
// menu, the level's machine after the reward screen) draws the same pixels on every frame.
// Each frame is drawn whole: only the pictures may differ, not which areas were drawn again.
TEST(LevelPicturesAheadTest, FramesDrawnWhileUnseenPicturesAreDroppedLookAsWithEveryPictureKept) {
  art::InstallArtMetrics();
  const art::GameAssetSource assets;
  fp::test::Harness h;
  BackendOptions o;
  o.unseenArtSeconds = 0;
  auto keeping = HeadlessBackend(h, assets, o);
  o.unseenArtSeconds = TextureCache::kUnseenSeconds;
  auto dropping = HeadlessBackend(h, assets, o);
  ASSERT_TRUE(keeping && dropping);
  std::size_t fewest = SIZE_MAX, fewestKept = SIZE_MAX;
  int frames = 0, differ = 0;
  const auto draw = [&] {
    DrawWholeAndFinishAhead({keeping.get(), dropping.get()}, *dropping);
    ++frames;
    if (dropping->CaptureFrame()->rgba != keeping->CaptureFrame()->rgba) {
      ADD_FAILURE() << "frame at " << h.engine().time().realtimeSinceStartup << " s differs";
      if (++differ > 5) return false;
    }
    fewest = std::min(fewest, dropping->textures().artBytes());
    fewestKept = std::min(fewestKept, keeping->textures().artBytes());
    return true;
  };
  SceneCatalog::RegisterAll(h.engine().scenes());
  ASSERT_TRUE(h.Load("Splash"));
  for (int i = 0; i < 10 * 60 && h.engine().scenes().active().name() != "JuiceMaking"; ++i) {
    h.Step();
    if (i % 10 == 0) {
      ASSERT_TRUE(draw());
    }
  }
  AutoPlayer player(h.engine());
  // Through the reward screen and into the next level, where the machine shows again. What
  // the reward screen had held for it goes on the loading screen's first frame.
  bool loadingShown = false;
  for (int step = 1; step <= 30 * 60; ++step) {
    player.BeforeFrame();
    h.Step();
    if (step % 10 == 0) {
      ASSERT_TRUE(draw());
      if (!loadingShown && h.engine().scenes().active().name() == "Loading") {
        loadingShown = true;
        EXPECT_TRUE(dropping->textures().HasArt("flow/back"));
        EXPECT_FALSE(dropping->textures().HasArt("ui/reward/backdrop")) << "held for the reward screen, kept past it";
      }
    }
  }
  EXPECT_TRUE(loadingShown);
  EXPECT_GT(dropping->textures().uploadCount(), keeping->textures().uploadCount()) << "nothing dropped was made again";
  EXPECT_LT(fewest, fewestKept);
  EXPECT_GT(frames, 180);
}

}  // namespace
}  // namespace fp::sdl::test
