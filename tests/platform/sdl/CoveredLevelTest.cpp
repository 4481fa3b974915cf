// A level played by the built-in player through its completion and reward screen, drawn by two
// backends: one leaving out what lies under opaque covers, one drawing everything. Their
// frames must be the same throughout. Each frame is drawn whole: the backend making panels
// ahead uploads pictures on other frames than the one making them as they show, and a new
// picture draws a frame whole, so their partial redraws would fall on different frames.
#include <gtest/gtest.h>


#include "app/AutoPlayer.h"
#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "platform/engine/Scenes.h"
#include "RenderFixture.h"
#include "platform/sdl/Backend.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextureCache.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

namespace fp::sdl::test {
namespace {

TEST(CoveredLevelTest, ALevelDrawnLeavingOutCoveredThingsLooksAsDrawnWhole) {
  art::InstallArtMetrics();
  const art::GameAssetSource assets;
  fp::test::Harness h;
  auto drawing = HeadlessBackend(h, assets);
  auto hiding = HeadlessBackend(h, assets);  // the engine's asset service: it makes panels ahead
  ASSERT_TRUE(drawing && hiding);
  drawing->sceneRenderer().SetHideCovered(false);
  int compared = 0, covered = 0;
  const auto draw = [&](bool compare) {
    DrawWholeAndFinishAhead({drawing.get(), hiding.get()}, *hiding);
    covered += hiding->sceneRenderer().stats().covered > 0;
    if (!compare) return true;
    ++compared;
    const std::string differ = FrameDifference(*hiding->CaptureFrame(), *drawing->CaptureFrame());
    if (differ.empty()) return true;
    ADD_FAILURE() << "frame at " << h.engine().time().realtimeSinceStartup << " s differs: " << differ;
    return false;
  };
  SceneCatalog::RegisterAll(h.engine().scenes());
  ASSERT_TRUE(h.Load("Splash"));
  for (int i = 0; i < 10 * 60 && h.engine().scenes().active().name() != "JuiceMaking"; ++i) {
    h.Step();
    if (i % 4 == 0) {
      ASSERT_TRUE(draw(i % 20 == 0));
    }
  }
  AutoPlayer player(h.engine());
  // Through the completion panel and the reward screen (over the level) into the next level.
  for (int step = 1; step <= 28 * 60; ++step) {
    player.BeforeFrame();
    h.Step();
    if (step % 4 == 0) {
      ASSERT_TRUE(draw(step % 20 == 0));
    }
  }
  EXPECT_GT(compared, 80);
  EXPECT_GT(covered, 30) << "the reward screen hid the level for a while";
  EXPECT_FALSE(hiding->textures().HasArt("ui/reward/backdrop#2")) << "no level raster of the stretched backdrop";
}

}  // namespace
}  // namespace fp::sdl::test
