// A level played by the built-in player through its juice and cream pours, whose glass and
// juice are mask groups, drawn by two backends: one composing mask groups in memory (the
// software renderer's way), one with the renderer's blend modes. Their frames must be the same
// throughout: headless with and without alpha, and in a window drawn by the software renderer.
// Each frame is drawn whole on both (see CoveredLevelTest).
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "app/AutoPlayer.h"
#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "platform/sdl/Backend.h"
#include "platform/sdl/MaskCompositor.h"
#include "platform/sdl/SceneRenderer.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

namespace fp::sdl::test {
namespace {

// Plays the level on `blending` and `composing`, made for the harness's engine, the latter last.
void CompareThroughThePours(fp::test::Harness& h, Backend& blending, Backend& composing) {
  blending.sceneRenderer().ComposeMasksInMemory(false);
  SceneCatalog::RegisterAll(h.engine().scenes());
  ASSERT_TRUE(h.Load("Splash"));
  for (int i = 0; i < 10 * 60 && h.engine().scenes().active().name() != "JuiceMaking"; ++i) h.Step();
  AutoPlayer player(h.engine());
  int compared = 0, grouped = 0;
  // The juice rises from about 4.5 s to 7 s, the cream pours at about 9.3 s.
  for (int step = 1; step <= 10 * 60; ++step) {
    player.BeforeFrame();
    h.Step();
    if (step % 6 != 0) continue;
    DrawWholeAndFinishAhead({&blending, &composing}, composing);
    ++compared;
    grouped += composing.sceneRenderer().stats().maskGroups > 0;
    const std::string differ = FrameDifference(*composing.CaptureFrame(), *blending.CaptureFrame());
    ASSERT_TRUE(differ.empty()) << "frame at " << h.engine().time().realtimeSinceStartup << " s differs: " << differ;
  }
  EXPECT_EQ(compared, 100);
  EXPECT_GT(grouped, 40) << "frames with mask groups";
  const MaskCompositor& memory = composing.sceneRenderer().maskCompositor();
  const MaskCompositor& blend = blending.sceneRenderer().maskCompositor();
  EXPECT_GT(memory.composedInMemory(), 100);
  EXPECT_EQ(memory.composedByBlending(), 0);
  EXPECT_EQ(blend.composedInMemory(), 0);
  EXPECT_GT(blend.composedByBlending(), 100);
  EXPECT_EQ(memory.poolWidth(), blend.poolWidth()) << "the group draws into a pool of the same size";
  EXPECT_EQ(memory.poolHeight(), blend.poolHeight());
}

TEST(MaskedLevelTest, MaskGroupsComposedInMemoryLookAsBlended) {
  art::InstallArtMetrics();
  const art::GameAssetSource assets;
  for (const bool alpha : {true, false}) {
    SCOPED_TRACE(alpha ? "frames with alpha" : "frames without alpha");
    fp::test::Harness h;
    BackendOptions o;
    o.headlessWithoutAlpha = !alpha;
    auto blending = HeadlessBackend(h, assets, o);
    auto composing = HeadlessBackend(h, assets, o);  // the engine's asset service: it makes panels ahead
    ASSERT_TRUE(blending && composing);
    CompareThroughThePours(h, *blending, *composing);
  }
}

TEST(MaskedLevelTest, InAWindowToo) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  art::InstallArtMetrics();
  const art::GameAssetSource assets;
  fp::test::Harness h;
  auto blending = EveryFrameWindow(h, assets);
  auto composing = EveryFrameWindow(h, assets);
  ASSERT_TRUE(blending && composing);
  if (composing->headless() || composing->rendererName() != "software") GTEST_SKIP() << "not drawn by the software renderer";
  CompareThroughThePours(h, *blending, *composing);
}

}  // namespace
}  // namespace fp::sdl::test
