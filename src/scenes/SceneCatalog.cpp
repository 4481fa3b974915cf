#include "scenes/SceneCatalog.h"

#include "platform/engine/Scenes.h"
#include "scenes/JuiceMakingScene.h"
#include "scenes/SplashScene.h"

namespace fp {

void SceneCatalog::RegisterAll(Scenes& scenes) {
  scenes.Register(kSplash, SplashScene::Build);
  scenes.Register(kJuiceMaking, JuiceMakingScene::Build);
  scenes.SetBuildList({kSplash, kJuiceMaking});
}

}  // namespace fp
