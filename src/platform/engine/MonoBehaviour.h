#pragma once
// MonoBehaviour: the base of the game's behaviour components. Adds routines and delayed
// calls by name to Behaviour.
//
//   StartCoroutine(routine)   runs it to its first wait now; an inactive object starts nothing
//   StopCoroutine / StopAllCoroutines
//   Invoke("Name", delay)     calls the operation of that name (from Messages()) later;
//   InvokeRepeating / CancelInvoke / IsInvoking
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace fp {

class MonoBehaviour : public Behaviour {
 public:
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine c);
  void StopAllCoroutines();

  void Invoke(std::string_view name, float delay);
  void InvokeRepeating(std::string_view name, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name = {}) const;

 protected:
  MonoBehaviour() = default;
  MonoBehaviour(const MonoBehaviour&) = default;
};

}  // namespace fp
