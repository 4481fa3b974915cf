/*
 * Forwards routines and delayed calls to the current Engine, which keeps them; nothing is stored
 * in the behaviour itself. Failed requests are logged as errors and otherwise ignored, so callers
 * need no handling of their own.
 */
#include "platform/engine/MonoBehaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace fp {

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
  // Tests only the game object's active state, not whether this behaviour is enabled.
  if (!gameObject().activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
    return {};
  }
  return Engine::Current().routines().Start(*this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(Coroutine c) { Engine::Current().routines().Stop(c); }
void MonoBehaviour::StopAllCoroutines() { Engine::Current().routines().StopAll(id()); }

void MonoBehaviour::Invoke(std::string_view n, float delay) { InvokeRepeating(n, delay, 0); }

void MonoBehaviour::InvokeRepeating(std::string_view n, float delay, float repeatRate) {
  // The name is resolved when scheduling, so an unknown one is reported at once rather than after
  // the delay.
  const MessageEntry* e = FindMessage(Messages(), n);
  if (!e) {
    Log::Error("Trying to Invoke method: " + TypeName() + "." + std::string(n) + " couldn't be called.");
    return;
  }
  Engine::Current().ScheduleInvoke(*this, *e, delay, repeatRate);
}

void MonoBehaviour::CancelInvoke() { Engine::Current().CancelInvokes(*this); }
void MonoBehaviour::CancelInvoke(std::string_view n) { Engine::Current().CancelInvokes(*this, n); }
bool MonoBehaviour::IsInvoking(std::string_view n) const { return Engine::Current().IsInvoking(*this, n); }

}  // namespace fp
