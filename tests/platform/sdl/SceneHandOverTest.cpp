// The splash handing over to the menu on a later launch, every frame drawn by two backends: one
// dropping pictures no frame asks for, one keeping every picture. The menu's first frame is
// drawn before its behaviours have started, so it shows the scene's own background; the second
// shows the one the player chose, and the first one's is gone before that one is made. Every
// frame looks the same on both.
#include <gtest/gtest.h>

#include <string>

#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "core/PrefKeys.h"
#include "platform/engine/Scenes.h"
#include "RenderFixture.h"
#include "platform/sdl/Backend.h"
#include "platform/sdl/TextureCache.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

namespace fp::sdl::test {
namespace {

TEST(SceneHandOverTest, WhatOnlyTheMenusFirstFrameShowedIsGoneBeforeTheSecondMakesItsPictures) {
  art::InstallArtMetrics();
  const art::GameAssetSource assets;
  fp::test::Harness h;
  h.prefs().SetInt(std::string(PrefKeys::BgSp), 1);  // the player took the second background
  BackendOptions o;
  o.unseenArtSeconds = 0;
  auto keeping = HeadlessBackend(h, assets, o);
  o.unseenArtSeconds = TextureCache::kUnseenSeconds;
  auto dropping = HeadlessBackend(h, assets, o);
  ASSERT_TRUE(keeping && dropping);
  int differ = 0;
  const auto draw = [&] {
    DrawWholeAndFinishAhead({keeping.get(), dropping.get()}, *dropping);
    if (dropping->CaptureFrame()->rgba != keeping->CaptureFrame()->rgba) {
      ADD_FAILURE() << "frame at " << h.engine().time().realtimeSinceStartup << " s in " << h.engine().scenes().active().name()
                    << " differs";
      ++differ;
    }
  };
  SceneCatalog::RegisterAll(h.engine().scenes());
  ASSERT_TRUE(h.Load("Splash"));
  for (int i = 0; i < 10 * 60 && h.engine().scenes().active().name() != "JuiceMaking"; ++i) {
    h.Step();
    draw();
  }
  ASSERT_EQ(h.engine().scenes().active().name(), "JuiceMaking");
  struct Moment {
    const char* when;
    bool scenesOwn, chosen;  // background/0 and background/1 kept by the dropping backend
  } moments[] = {{"on the menu's first frame", true, false}, {"on its second", false, true}, {"a second later", false, true}};
  for (const Moment& m : moments) {
    EXPECT_EQ(dropping->textures().HasArt("background/0"), m.scenesOwn) << m.when;
    EXPECT_EQ(dropping->textures().HasArt("background/1"), m.chosen) << m.when;
    EXPECT_EQ(keeping->textures().HasArt("background/1"), m.chosen) << m.when;
    EXPECT_TRUE(keeping->textures().HasArt("background/0")) << m.when;
    for (int n = &m == &moments[0] ? 1 : 60; n > 0 && differ < 5; --n) {
      h.Step();
      draw();
    }
  }
}

}  // namespace
}  // namespace fp::sdl::test
