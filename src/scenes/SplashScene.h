#pragma once
// The first scene: the studio card shown while the game starts.
namespace fp {

class Scene;

class SplashScene {
 public:
  static void Build(Scene& scene);
};

}  // namespace fp
