#pragma once
// SceneCatalog: registers every scene builder of the game and the build list
// (0 the splash scene, 1 "JuiceMaking", 2 "Loading", 3 "SampleScene").
namespace fp {

class Scenes;

class SceneCatalog {
 public:
  static constexpr const char* kSplash = "Splash";
  static constexpr const char* kJuiceMaking = "JuiceMaking";
  static constexpr const char* kLoading = "Loading";
  static constexpr const char* kSampleScene = "SampleScene";
  static void RegisterAll(Scenes& scenes);
};

}  // namespace fp
