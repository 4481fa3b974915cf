#pragma once
// "Loading": the scene between levels. A juice glass fills as the bar while the next level
// loads behind it; then "Tap to continue" (or ten seconds) moves on to build index 1.
namespace fp {

class Scene;

class LoadingScene {
 public:
  static constexpr const char* kHandler = "Canvas/LoadingScreen";  // the handler and its button
  static void Build(Scene& scene);
};

}  // namespace fp
