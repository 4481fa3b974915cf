#pragma once
// AutoPlayer: a built-in player for headless runs, the simulation and benchmarks. It plays
// whole levels for ever, as a player would and only through pointer input, like a finger:
// closes the menu's rate-us pop-up when it is offered and taps start, taps the fruit button
// of the ordered fruit, holds the press until the layer is done
// (letting go and pressing again before the hand reaches the bottom), lets go of a full
// glass, picks glass, decoration and cream, waits through completion and reward, spins the
// wheel and claims its prize when the reward screen offers it, presses next, taps to
// continue on the loading screen, and plays the next level. A failed level is restarted
// from the game-over panel; the offline popup gets a Retry now and then.
//
// Skill (0..1) is the chance that each fruit, glass, decoration and cream choice is the
// ordered one, and that each hold lets go before the fail count runs out; 1 plays perfectly.
// Its own random stream decides, so the game's random numbers are the game's alone.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace fp {

class Engine;
class LevelCalculations;
class LoadingHandeler_Tq;
class MainController;
class NoInternetPopup;
class Scene;
class ScrollingUi;

struct AutoPlayerOptions {
  double skill = 1;  // 0..1
  uint32_t seed = 1;
};

class AutoPlayer {
 public:
  explicit AutoPlayer(Engine& engine, AutoPlayerOptions options = {});
  // Queues this frame's input; call before each Engine::Tick.
  void BeforeFrame();

  // Juices made to the full glass since the player started.
  int juicesDone() const { return juicesDone_; }
  // Choices of glass, decoration and cream made, and how many of them were the ordered one.
  int choicesMade() const { return choicesMade_; }
  int rightChoices() const { return rightChoices_; }

 private:
  enum class Press { Idle, Tapped, Holding };
  // One of the three choice bars of a level.
  struct Bar {
    bool chosen = false;
  };

  void Down(Vector2 at);
  void Up();
  bool Chance();
  // Presses the button at the centre of `go` when nothing covers it there; up next frame.
  bool Tap(GameObject& go);
  void FindScenePieces(Scene& scene);
  bool SceneChanged(Scene& active) const;
  void PlayLevel(MainController& mc);
  // While the menu is up: what stands between it and the level. False once the menu is gone.
  bool PassMenu(MainController& mc);
  bool TapFruit(MainController& mc);
  // Picks an item of a bar once it has settled on screen: the ordered one with the skill's
  // chance, another one showing otherwise. True once tapped.
  bool Choose(const std::vector<GameObject*>& items, int ordered, const ScrollingUi* scroller);
  void PlayAfterLevel();

  Engine& engine_;
  AutoPlayerOptions options_;
  std::mt19937 random_;

  Press press_ = Press::Idle;
  Vector2 pointer_;
  bool held_ = false;
  bool holdSafe_ = true;  // this hold lets go before the bottom
  int wait_ = 0;          // frames to do nothing
  int layersLeft_ = -1;

  // A root object of the scene the pieces below were found in: it goes with its scene, so a
  // new scene (even one that reuses the old one's memory) is noticed.
  Ref<GameObject> sceneRoot_;
  ObjectId level_;                // the level controller being played
  Ref<GameObject> gameOverRestart_;
  Ref<LevelCalculations> reward_;
  Ref<LoadingHandeler_Tq> loading_;
  Ref<NoInternetPopup> offline_;
  Ref<GameObject> retry_;
  std::vector<Ref<GameObject>> creams_;
  Bar glass_, decoration_, cream_;
  // The bar whose item was just tapped, until we know the game saw the tap: a full-screen ad
  // that comes up under the finger takes the press, and the choice is made again.
  Bar* tappedBar_ = nullptr;
  bool tappedRight_ = false;
  bool tapCovered_ = false;  // the frame that saw the tap's press was under an ad
  bool releaseCheck_ = false;
  int seen_ = 0;  // frames the current screen has been waiting for us

  int juicesDone_ = 0;
  int choicesMade_ = 0;
  int rightChoices_ = 0;
};

}  // namespace fp
