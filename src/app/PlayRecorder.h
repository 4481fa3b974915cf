#pragma once
// PlayRecorder: writes down what a player does, as a PlayScript that replays it.
//
// It listens to every input event queued on the engine (InputState::onQueue) and to the
// event system's clicks (EventSystem::onClick). Call AfterTick right after every Engine::Tick:
// the events queued before that frame are stamped with its game time, rounded down to the
// millisecond so that a replay at 60 frames per second sees each one on the same frame.
//
// What is kept: the primary pointer's down and up (with positions) and its moves while it is
// down (the last one of each frame); key presses as `key` steps, or as `keydown` and `keyup`
// when the key stayed down longer than a frame (holding space holds the screen); the app going
// to the background and coming back as `background` and `foreground`. A button click is noted as a
// comment on the pointer up that fired it (`# click Canvas/Menu/Play`), since the up itself
// replays it. The script ends (`end`) at the game time of the last recorded frame.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/PlayScript.h"

namespace fp {

class Engine;

class PlayRecorder {
 public:
  // Hooks into the engine's input and event system until destroyed (destroy it first).
  explicit PlayRecorder(Engine& engine);
  ~PlayRecorder();
  PlayRecorder(const PlayRecorder&) = delete;
  PlayRecorder& operator=(const PlayRecorder&) = delete;

  void AfterTick();
  // The play so far, ending at the last recorded frame.
  PlayScript script() const;
  std::string Text() const { return script().Format(); }

  // A game time as recorded: rounded down to the millisecond.
  static double RecordedTime(double gameTime);

 private:
  void Add(const InputEvent& e, double time);

  Engine& engine_;
  std::vector<InputEvent> pending_;     // queued, not yet seen by a frame
  std::vector<std::string> clicks_;     // clicks of the frame being run
  PlayScript script_;
  int primary_ = -1;                    // the pointer being recorded while it is down
  struct HeldKey {
    std::size_t step = 0;   // its `key` step
    uint64_t frame = 0;     // the frame that saw it go down
    bool down = false;
  };
  std::array<HeldKey, 16> keys_{};       // by KeyCode
  bool focused_ = true;                 // the app's focus as the last frame saw it
  std::size_t frameStart_ = 0;          // first step recorded for the current frame
  double lastTime_ = 0;
};

}  // namespace fp
