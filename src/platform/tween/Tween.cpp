/*
 * Forwards calls on a handle to the current engine's TweenSystem, which looks the id up anew each
 * time. The handle holds no tween state, so its copies act on the same tween. Without a system,
 * setters still return the handle and chains run through.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenSystem.h"

namespace fp {

Tween& Tween::SetDelay(float seconds) {
  if (TweenSystem* s = TweenSystem::Current()) s->SetDelay(id_, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenSystem* s = TweenSystem::Current()) s->SetEase(id_, ease);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenSystem* s = TweenSystem::Current()) s->SetLoops(id_, loops, type);
  return *this;
}

Tween& Tween::SetSpeedBased(bool on) {
  if (TweenSystem* s = TweenSystem::Current()) s->SetSpeedBased(id_, on);
  return *this;
}

Tween& Tween::SetRealTime(bool on) {
  if (TweenSystem* s = TweenSystem::Current()) s->SetRealTime(id_, on);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  // Replaces any earlier action.
  if (TweenSystem* s = TweenSystem::Current()) s->SetOnComplete(id_, std::move(action));
  return *this;
}

void Tween::Kill(bool complete) {
  // With complete, the action runs before this returns, unless a pass, a kill or another action is
  // under way: then it is queued.
  if (TweenSystem* s = TweenSystem::Current()) s->Kill(id_, complete);
}

void Tween::Pause() {
  // Pausing also stops a delay from counting down.
  if (TweenSystem* s = TweenSystem::Current()) s->SetPaused(id_, true);
}

void Tween::Play() {
  if (TweenSystem* s = TweenSystem::Current()) s->SetPaused(id_, false);
}

bool Tween::IsActive() const {
  const TweenSystem* s = TweenSystem::Current();
  return s && s->IsActive(id_);
}

bool Tween::IsPlaying() const {
  const TweenSystem* s = TweenSystem::Current();
  return s && s->IsPlaying(id_);
}

}  // namespace fp
