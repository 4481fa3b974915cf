// A level played by the built-in player, drawn by two backends: one as the game draws, only
// the areas that changed since its last frame, the other every frame whole. Their frames must
// be the same, frame after frame, through the juice's pour and the cream's.
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "app/AutoPlayer.h"
#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "platform/sdl/Backend.h"
#include "platform/sdl/SceneRenderer.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

namespace fp::sdl::test {
namespace {

TEST(PartlyDrawnLevelTest, ALevelDrawnInPartsLooksAsDrawnWhole) {
  art::InstallArtMetrics();
  const art::GameAssetSource assets;
  fp::test::Harness h;
  auto whole = HeadlessBackend(h, assets);
  auto parts = HeadlessBackend(h, assets);  // the engine's asset service, as the game's own
  ASSERT_TRUE(whole && parts);
  SceneCatalog::RegisterAll(h.engine().scenes());
  ASSERT_TRUE(h.Load("Splash"));
  for (int i = 0; i < 10 * 60 && h.engine().scenes().active().name() != "JuiceMaking"; ++i) {
    h.Step();
    parts->Render();
  }
  AutoPlayer player(h.engine());
  int compared = 0, inParts = 0;
  for (int step = 1; step <= 12 * 60; ++step) {
    player.BeforeFrame();
    h.Step();
    parts->Render();
    if (step % 2 != 0) continue;
    whole->RedrawAll();
    whole->Render();
    const auto& areas = parts->sceneRenderer().lastAreas();
    inParts += !areas.empty() && (areas.size() > 1 || areas[0].w < parts->frameWidth() || areas[0].h < parts->frameHeight());
    ++compared;
    const std::string differ = FrameDifference(*parts->CaptureFrame(), *whole->CaptureFrame());
    ASSERT_TRUE(differ.empty()) << "frame " << step << " (" << h.engine().scenes().active().name() << ") differs: " << differ;
  }
  EXPECT_GT(inParts, compared / 2) << "most frames were drawn in parts";
}

}  // namespace
}  // namespace fp::sdl::test
