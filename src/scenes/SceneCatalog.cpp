/*
 * Binds each scene name to its builder and then fixes the build order; the list repeats the names
 * registered just before it, and their positions are the scene indices.
 */
#include "scenes/SceneCatalog.h"

#include "platform/engine/Scenes.h"
#include "scenes/JuiceMakingScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/SampleScene.h"
#include "scenes/SplashScene.h"

namespace fp {

void SceneCatalog::RegisterAll(Scenes& scenes) {
  scenes.Register(kSplash, SplashScene::Build);
  scenes.Register(kJuiceMaking, JuiceMakingScene::Build);
  scenes.Register(kLoading, LoadingScene::Build);
  scenes.Register(kSampleScene, SampleScene::Build);
  scenes.SetBuildList({kSplash, kJuiceMaking, kLoading, kSampleScene});
}

}  // namespace fp
