/*
 * Turns the steps of a script into input events, one coming frame at a time. BeforeTick works out
 * the time and number of the frame ahead, then lets Begin start the step at next_ and Continue
 * finish it, moving on until a step has to wait. Clicks, holds and keys span frames, and started_
 * carries that state between calls. Queue and QueueKey record when input was last sent, which
 * Begin uses to keep a release and a new press apart and Finished uses to time the final wait.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace fp {
namespace {
// Frame times are sums of float-derived deltas; this absorbs their rounding only.
constexpr double kTimeSlack = 1e-9;

std::string Where(const PlayStep& step) {
  return "play script" + (step.line > 0 ? " line " + std::to_string(step.line) : std::string()) + ": ";
}
}  // namespace

ScriptPlayer::ScriptPlayer(Engine& engine, PlayScript script) : engine_(engine), script_(std::move(script)) {
  pointer_ = {static_cast<float>(engine_.config().screenWidth) / 2, static_cast<float>(engine_.config().screenHeight) / 2};
}

// With time 2, a delta of 0.5, a maximum of 0.1 and a scale of 0.5, the result is 2 + 0.1 * 0.5 =
// 2.05. At scale 0 the clock stands still, so steps with a later time wait.
double ScriptPlayer::ComingFrameTime(double realDeltaSeconds) const {
  const TimeState& t = engine_.time();
  const double capped = std::min(std::max(0.0, realDeltaSeconds), static_cast<double>(t.maximumDeltaTime));
  return t.time + capped * static_cast<double>(std::max(0.0f, t.timeScale));
}

void ScriptPlayer::BeforeTick(double realDeltaSeconds) {
  const double now = ComingFrameTime(realDeltaSeconds);
  now_ = now;
  const uint64_t frame = engine_.time().frameCount + 1;
  engine_.MakeCurrent();
  // Several steps may be played in one call; the loop returns at the first that must wait and
  // leaves next_ on it.
  while (next_ < script_.steps.size()) {
    const PlayStep& step = script_.steps[next_];
    if (!started_) {
      if (now + kTimeSlack < step.time) return;
      if (!Begin(step, now, frame)) return;
    }
    // Steps that are over at once leave started_ false and skip this. A click, hold or key just
    // begun gets false here, as its frame is still startFrame_.
    if (started_ && !Continue(step, now, frame)) return;
    started_ = false;
    ++next_;
  }
}

bool ScriptPlayer::Begin(const PlayStep& step, double frameTime, uint64_t frame) {
  using K = PlayStep::Kind;
  // A key goes down no sooner than the frame after a key came up, and up no sooner than the
  // frame after one went down; holding space is a press, so it waits for a pointer up as well.
  const bool keyDown = step.kind == K::Key || step.kind == K::KeyDown;
  const bool pressesDown = step.kind == K::Down || step.kind == K::Hold || step.kind == K::Click ||
                           (keyDown && step.key == KeyCode::Space);
  // Returning false changes no state, so the same step is tried again on the next frame.
  if (pressesDown && lastUpFrame_ == frame) return false;
  if (keyDown && lastKeyUpFrame_ == frame) return false;
  if (step.kind == K::KeyUp && lastKeyDownFrame_ == frame) return false;
  switch (step.kind) {
    case K::Down:
      Queue(InputEvent::Type::PointerDown, step.position.value_or(pointer_), frame);
      return true;
    case K::Up:
      Queue(InputEvent::Type::PointerUp, step.position.value_or(pointer_), frame);
      return true;
    case K::Move:
      Queue(InputEvent::Type::PointerMove, step.position.value_or(pointer_), frame);
      return true;
    case K::Click: {
      const auto at = ClickPoint(step);
      if (!at) return true;  // skipped; the play goes on
      Queue(InputEvent::Type::PointerDown, *at, frame);
      break;
    }
    case K::Hold:
      Queue(InputEvent::Type::PointerDown, step.position.value_or(pointer_), frame);
      break;
    case K::Key:
      QueueKey(InputEvent::Type::KeyDown, step.key, frame);
      break;
    case K::KeyDown:
      QueueKey(InputEvent::Type::KeyDown, step.key, frame);
      return true;
    case K::KeyUp:
      QueueKey(InputEvent::Type::KeyUp, step.key, frame);
      return true;
    case K::Background:
    case K::Foreground:
      // As the window's focus events do: between frames, before the frame that sees it.
      Log::Info(Where(step) + (step.kind == K::Background ? "the app goes to the background"
                                                          : "the app comes back to the foreground"));
      engine_.SetApplicationFocus(step.kind == K::Foreground);
      // No event is queued, but the change counts as input, so the final wait runs from it.
      lastInputFrame_ = frame;
      lastInputTime_ = frameTime;
      return true;
  }
  started_ = true;
  startFrame_ = frame;
  startTime_ = frameTime;
  return true;
}

bool ScriptPlayer::Continue(const PlayStep& step, double frameTime, uint64_t frame) {
  if (frame <= startFrame_) return false;  // the second half always comes a frame later
  switch (step.kind) {
    case PlayStep::Kind::Hold:
      // The duration counts from the game time of the pressing frame, not from the step's own
      // time: pressed at 0.51 for 0.8 s, the pointer comes up on the first frame at 1.31 or later.
      if (frameTime + kTimeSlack < startTime_ + step.duration) return false;
      [[fallthrough]];
    case PlayStep::Kind::Click:
      // pointer_ still holds the press position, since no other step runs in between.
      Queue(InputEvent::Type::PointerUp, pointer_, frame);
      return true;
    case PlayStep::Kind::Key:
      QueueKey(InputEvent::Type::KeyUp, step.key, frame);
      return true;
    default:
      return true;
  }
}

std::optional<Vector2> ScriptPlayer::ClickPoint(const PlayStep& step) const {
  Scenes& scenes = engine_.scenes();
  GameObject* go = scenes.active().Find(step.path);
  if (!go) go = scenes.persistent().Find(step.path);
  if (!go) {
    Log::Error(Where(step) + "click " + step.path + ": no such object");
    return std::nullopt;
  }
  auto* button = go->GetComponent<Button>();
  if (!button) {
    Log::Error(Where(step) + "click " + step.path + ": the object has no Button");
    return std::nullopt;
  }
  Vector2 world = go->transform().position().xy();
  // A rect's pivot need not be its centre, so the centre is taken in local space and then mapped
  // to the world.
  if (const RectTransform* rt = go->rectTransform()) world = rt->localToWorld().Apply(rt->rect().center());
  const Vector2 at = Camera::WorldToScreenPoint({world.x, world.y, 0}).xy();
  const std::string where = " at its centre (" + PlayScript::FormatNumber(static_cast<double>(at.x)) + ", " +
                            PlayScript::FormatNumber(static_cast<double>(at.y)) + ")";
  Button* reached = EventSystem::current().ButtonAt(at);
  if (reached != button) {
    // The button's own state is tested first, since whatever else lies at the point is not the
    // cause when the button is inactive.
    if (!go->activeInHierarchy() || !button->isActiveAndEnabled()) {
      Log::Error(Where(step) + "click " + step.path + ": the button is inactive");
    } else if (reached) {
      Log::Error(Where(step) + "click " + step.path + ": covered by " + reached->gameObject().Path() + where);
    } else if (Graphic* g = EventSystem::current().Raycast(at)) {
      Log::Error(Where(step) + "click " + step.path + ": covered by " + g->gameObject().Path() + where);
    } else {
      Log::Error(Where(step) + "click " + step.path + ": nothing to press" + where + " (off screen, or no raycast target)");
    }
    return std::nullopt;
  }
  // This only warns; the press is still queued.
  if (!button->IsInteractable()) Log::Warning(Where(step) + "click " + step.path + ": the button is not interactable");
  return at;
}

// Each pointer event moves pointer_, which later steps without a position use.
void ScriptPlayer::Queue(InputEvent::Type type, Vector2 at, uint64_t frame) {
  pointer_ = at;
  if (type == InputEvent::Type::PointerUp) lastUpFrame_ = frame;
  lastInputFrame_ = frame;
  lastInputTime_ = now_;
  engine_.input().Queue({type, 0, at});
}

void ScriptPlayer::QueueKey(InputEvent::Type type, KeyCode key, uint64_t frame) {
  if (type == InputEvent::Type::KeyUp) lastKeyUpFrame_ = frame;
  if (type == InputEvent::Type::KeyDown) lastKeyDownFrame_ = frame;
  if (type == InputEvent::Type::KeyUp && key == KeyCode::Space) lastUpFrame_ = frame;  // the press ends
  lastInputFrame_ = frame;
  lastInputTime_ = now_;
  engine_.input().Queue({type, 0, pointer_, key});
}

// Input queued for frame 7 counts as seen once frameCount reaches 7, which is after the tick. A
// script with no steps is done at once.
bool ScriptPlayer::stepsDone() const {
  return next_ >= script_.steps.size() && engine_.time().frameCount >= lastInputFrame_;
}

bool ScriptPlayer::Finished() const {
  const double time = engine_.time().time;
  // A given end time decides alone, even with steps left to play.
  if (script_.end) return time + kTimeSlack >= *script_.end;
  // With the last input at 3.0 and a final wait of 1.5, the run is finished from 4.5 on.
  return stepsDone() && time + kTimeSlack >= lastInputTime_ + script_.finalWait;
}

}  // namespace fp
