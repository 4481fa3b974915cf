#pragma once
// ScriptPlayer: plays a PlayScript into an engine, as a player's fingers would.
//
// Call BeforeTick right before every Engine::Tick: it queues the input of each step due by the
// game time of the coming frame, so a step is seen by the first frame whose game time has
// reached it, never earlier. Steps run in order: a step starts once its time has come and the
// step before it is over. A click is a pointer down at the button's screen centre and the
// pointer up on the next frame, through the real event system; a key is down, then up on the
// next frame; a hold keeps the pointer down until the first frame `duration` seconds after
// the frame that saw it go down. A pointer down never shares a frame with an earlier pointer
// up (the event system would read the pair as one press). Background and foreground change the
// engine's application focus right away, before the coming frame, as the window's own focus
// events do.
//
// A click whose object is missing, has no Button, or is covered (or hidden) at its centre is
// skipped with a logged error naming the path; the play goes on.
#include <cstdint>

#include "app/PlayScript.h"

namespace fp {

class Engine;

class ScriptPlayer {
 public:
  ScriptPlayer(Engine& engine, PlayScript script);

  // Queues the input due on the coming frame, which will last `realDeltaSeconds`.
  void BeforeTick(double realDeltaSeconds);

  // Every step has been played and its input seen by a frame.
  bool stepsDone() const;
  // The run should stop: the script's end time is reached, or the steps are done and the
  // final wait has passed since the frame that saw the last of their input.
  bool Finished() const;
  std::size_t stepsPlayed() const { return next_; }
  const PlayScript& script() const { return script_; }

 private:
  // Game time the coming frame will have: the engine's clock rule (capped, scaled delta).
  double ComingFrameTime(double realDeltaSeconds) const;
  // Starts the next step; false if it must wait for a later frame.
  bool Begin(const PlayStep& step, double frameTime, uint64_t frame);
  // Continues a started click, key or hold; true once it is over.
  bool Continue(const PlayStep& step, double frameTime, uint64_t frame);
  // Where a click on `path` presses, or nullopt (logged) when it cannot be clicked.
  std::optional<Vector2> ClickPoint(const PlayStep& step) const;
  void Queue(InputEvent::Type type, Vector2 at, uint64_t frame);
  void QueueKey(InputEvent::Type type, KeyCode key, uint64_t frame);

  Engine& engine_;
  PlayScript script_;
  std::size_t next_ = 0;       // the step being played
  bool started_ = false;       // whether the step at next_ has begun (click, key, hold)
  uint64_t startFrame_ = 0;    // frame that sees the start of that step
  double startTime_ = 0;       // and its game time
  Vector2 pointer_;            // last pointer position (the screen centre at first)
  uint64_t lastUpFrame_ = 0;   // frame that sees the latest pointer up
  uint64_t lastKeyUpFrame_ = 0;    // frame that sees the latest key up
  uint64_t lastKeyDownFrame_ = 0;  // frame that sees the latest key down
  double now_ = 0;             // game time of the coming frame, during BeforeTick
  uint64_t lastInputFrame_ = 0;  // frame that sees the latest input, and its game time
  double lastInputTime_ = 0;
};

}  // namespace fp
