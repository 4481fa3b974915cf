#pragma once
// The first scene: the logo shown while the game starts. It holds the ad framework's facade
// object ("AdsManager", kept alive across scene loads) and, after 1.2 s, loads "JuiceMaking"
// in the background; the back key leaves for "SampleScene".

namespace fp {

class Scene;

class SplashScene {
 public:
  static constexpr const char* kFacadeObject = "AdsManager";
  static void Build(Scene& scene);
};

}  // namespace fp
