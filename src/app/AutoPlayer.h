#pragma once
// AutoPlayer: a built-in player for headless runs and benchmarks. It plays the level as a good
// player would: taps the fruit button that shows the ordered fruit, holds the press until the
// layer is done (letting go and pressing again before the hand reaches the bottom), and lets
// go of a full glass; then taps the ordered glass, decoration and cream as each bar settles.
// It acts only through pointer input, like a finger.
#include <cstdint>

#include "platform/engine/Math.h"

namespace fp {

class Engine;
class GameObject;
class MainController;

class AutoPlayer {
 public:
  explicit AutoPlayer(Engine& engine) : engine_(engine) {}
  // Queues this frame's input; call before each Engine::Tick.
  void BeforeFrame();
  // Juices made to the full glass since the player started.
  int juicesDone() const { return juicesDone_; }

 private:
  enum class State { Waiting, Tapping, Pressing, Resting };
  void Down(Vector2 at);
  void Up();
  bool TapOrderedFruit(MainController& mc);
  // The glass phase: taps the ordered item of the bar that is in view and at rest.
  bool TapOrderedChoice(MainController& mc);
  bool TapButton(GameObject* button);

  Engine& engine_;
  State state_ = State::Waiting;
  Vector2 pointer_;
  bool held_ = false;
  int wait_ = 0;
  int layersLeft_ = -1;
  const void* level_ = nullptr;  // the controller of the level being played
  int juicesDone_ = 0;
};

}  // namespace fp
