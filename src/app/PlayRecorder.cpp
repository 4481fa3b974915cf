#include "app/PlayRecorder.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/EventSystem.h"

namespace fp {

PlayRecorder::PlayRecorder(Engine& engine) : engine_(engine) {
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
    case T::KeyDown:
      step.kind = PlayStep::Kind::Key;
      step.key = e.key;
      break;
    case T::KeyUp:
      return;  // a key step releases on its own
  }
  script_.steps.push_back(std::move(step));
}

PlayScript PlayRecorder::script() const {
  PlayScript s = script_;
  s.end = lastTime_;
  return s;
}

}  // namespace fp
