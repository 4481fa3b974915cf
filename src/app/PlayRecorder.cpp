#include "app/PlayRecorder.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/EventSystem.h"

namespace fp {

PlayRecorder::PlayRecorder(Engine& engine) : engine_(engine), focused_(engine.applicationFocused()) {
  engine_.input().onQueue = [this](const InputEvent& e) { pending_.push_back(e); };
  engine_.System<EventSystem>().onClick = [this](const std::string& path) { clicks_.push_back(path); };
}

PlayRecorder::~PlayRecorder() {
  engine_.input().onQueue = nullptr;
  if (auto* events = engine_.FindSystem<EventSystem>()) events->onClick = nullptr;
}

double PlayRecorder::RecordedTime(double gameTime) {
  // The nudge keeps a frame time like 0.49999999999999994 (thirty 1/60 s frames) at 0.5.
  return std::floor(gameTime * 1000 + 1e-6) / 1000;
}

void PlayRecorder::AfterTick() {
  const double time = RecordedTime(engine_.time().time);
  lastTime_ = time;
  frameStart_ = script_.steps.size();
  // The focus changed between frames, before this one ran: a replay changes it at this time.
  if (engine_.applicationFocused() != focused_) {
    focused_ = engine_.applicationFocused();
    PlayStep step;
    step.kind = focused_ ? PlayStep::Kind::Foreground : PlayStep::Kind::Background;
    step.time = time;
    script_.steps.push_back(std::move(step));
  }
  for (const InputEvent& e : pending_) Add(e, time);
  pending_.clear();
  for (const std::string& path : clicks_) {
    // The click came from this frame's pointer up; note it there.
    PlayStep* up = nullptr;
    for (std::size_t i = frameStart_; i < script_.steps.size(); ++i) {
      if (script_.steps[i].kind == PlayStep::Kind::Up) up = &script_.steps[i];
    }
    if (up) {
      up->note = up->note.empty() ? "click " + path : up->note + ", click " + path;
    } else {
      Log::Warning("PlayRecorder: a click on " + path + " came without a recorded pointer up");
    }
  }
  clicks_.clear();
}

void PlayRecorder::Add(const InputEvent& e, double time) {
  using T = InputEvent::Type;
  PlayStep step;
  step.time = time;
  switch (e.type) {
    case T::PointerDown:
      if (primary_ >= 0) return;  // another finger: the game only reads the first one
      primary_ = e.pointerId;
      step.kind = PlayStep::Kind::Down;
      step.position = e.position;
      break;
    case T::PointerMove:
      if (primary_ < 0 || e.pointerId != primary_) return;  // hovering does not matter to the game
      if (script_.steps.size() > frameStart_ && script_.steps.back().kind == PlayStep::Kind::Move) {
        script_.steps.back().position = e.position;  // only the frame's last position is seen
        return;
      }
      step.kind = PlayStep::Kind::Move;
      step.position = e.position;
      break;
    case T::PointerUp:
      if (primary_ < 0 || e.pointerId != primary_) return;
      primary_ = -1;
      step.kind = PlayStep::Kind::Up;
      step.position = e.position;
      break;
    case T::KeyDown: {
      HeldKey& held = keys_.at(static_cast<std::size_t>(e.key));
      if (held.down) return;  // the key repeating
      held = {script_.steps.size(), engine_.time().frameCount, true};
      step.kind = PlayStep::Kind::Key;
      step.key = e.key;
      break;
    }
    case T::KeyUp: {
      HeldKey& held = keys_.at(static_cast<std::size_t>(e.key));
      if (!held.down) return;
      held.down = false;
      // A key step comes up a frame after it went down; one held longer needs its own up.
      if (engine_.time().frameCount <= held.frame + 1) return;
      script_.steps[held.step].kind = PlayStep::Kind::KeyDown;
      step.kind = PlayStep::Kind::KeyUp;
      step.key = e.key;
      break;
    }
  }
  script_.steps.push_back(std::move(step));
}

PlayScript PlayRecorder::script() const {
  PlayScript s = script_;
  s.end = lastTime_;
  return s;
}

}  // namespace fp
