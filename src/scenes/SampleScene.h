#pragma once
// "SampleScene": the about screen reached with the back key on the splash: the logo, the
// game's version, a few words, and a button (or the back key again) back to the game.
namespace fp {

class Scene;

class SampleScene {
 public:
  static constexpr const char* kPlayButton = "Canvas/PlayBtn";
  static void Build(Scene& scene);
};

}  // namespace fp
