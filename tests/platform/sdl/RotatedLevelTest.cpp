// A level played by the built-in player through its completion panel, whose served glass is a
// still, tilted picture under moving confetti, drawn by two backends: one keeping rotated
// copies drawn alike frame after frame, one turning every copy again as it draws it. Their
// frames must be the same throughout, headless and in a window drawn by the software renderer
// (whose surface has no alpha). Each frame is drawn whole on both (see CoveredLevelTest).
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "app/AutoPlayer.h"
#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "platform/sdl/Backend.h"
#include "platform/sdl/QuadPainter.h"
#include "platform/sdl/SceneRenderer.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

namespace fp::sdl::test {
namespace {

// Plays the level on `turning` and `keeping`, made for the harness's engine, the latter last.
void CompareThroughCompletion(fp::test::Harness& h, Backend& turning, Backend& keeping) {
  turning.sceneRenderer().KeepRotatedCopies(false);
  const QuadPainter& kept = keeping.sceneRenderer().painter();
  int compared = 0;
  std::size_t most = 0;
  SceneCatalog::RegisterAll(h.engine().scenes());
  ASSERT_TRUE(h.Load("Splash"));
  for (int i = 0; i < 10 * 60 && h.engine().scenes().active().name() != "JuiceMaking"; ++i) h.Step();
  AutoPlayer player(h.engine());
  // Through the level into its completion panel (from about 14 s to 17.5 s) and out of it.
  for (int step = 1; step <= 19 * 60; ++step) {
    player.BeforeFrame();
    h.Step();
    if (step % 4 != 0) continue;
    DrawWholeAndFinishAhead({&turning, &keeping}, keeping);
    most = std::max(most, kept.keptBytes());
    if (step < 13 * 60 && step % 16 != 0) continue;
    ++compared;
    const std::string differ = FrameDifference(*keeping.CaptureFrame(), *turning.CaptureFrame());
    ASSERT_TRUE(differ.empty()) << "frame at " << h.engine().time().realtimeSinceStartup << " s differs: " << differ;
  }
  EXPECT_GT(compared, 100);
  EXPECT_GT(kept.keptDraws(), 200u) << "the panel's glass was drawn from kept copies";
  EXPECT_LE(most, QuadPainter::kKeptBytes);
  EXPECT_EQ(turning.sceneRenderer().painter().keptDraws(), 0u);
}

TEST(RotatedLevelTest, ALevelDrawnFromKeptRotatedCopiesLooksAsTurnedEachFrame) {
  art::InstallArtMetrics();
  const art::GameAssetSource assets;
  fp::test::Harness h;
  auto turning = HeadlessBackend(h, assets);
  auto keeping = HeadlessBackend(h, assets);  // the engine's asset service: it makes panels ahead
  ASSERT_TRUE(turning && keeping);
  CompareThroughCompletion(h, *turning, *keeping);
}

TEST(RotatedLevelTest, InAWindowToo) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  art::InstallArtMetrics();
  const art::GameAssetSource assets;
  fp::test::Harness h;
  auto turning = EveryFrameWindow(h, assets);
  auto keeping = EveryFrameWindow(h, assets);
  ASSERT_TRUE(turning && keeping);
  if (keeping->headless() || keeping->rendererName() != "software") GTEST_SKIP() << "not drawn by the software renderer";
  CompareThroughCompletion(h, *turning, *keeping);
}

}  // namespace
}  // namespace fp::sdl::test
