#pragma once
// The first scene: the studio card shown while the game starts. It holds the ad framework's
// facade object ("AdsManager", kept alive across scene loads) and moves on to "JuiceMaking".
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class Scene;

class SplashScene {
 public:
  static constexpr const char* kFacadeObject = "AdsManager";
  static void Build(Scene& scene);

  // Loads the gameplay scene when the splash starts.
  class Boot : public MonoBehaviour {
   public:
    void Start() override;
    std::string TypeName() const override { return "SplashScene::Boot"; }
  };
};

}  // namespace fp
