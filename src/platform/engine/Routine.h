#pragma once
// Routines: resumable behaviour code as C++20 coroutines.
//
//   Routine Blink() {                        // a routine returns Routine (or RoutineT<T>)
//     co_await WaitForSeconds(0.5f);         // game time; frozen while the time scale is 0
//     co_await WaitForSecondsRealtime(1);    // real time
//     co_await NextFrame();
//     co_await WaitUntil([&] { return ready; });
//     int n = co_await CountCoins();         // a nested routine, and the value it returned
//     co_await sceneLoadOperation;           // any AsyncOperationPtr
//   }
//   StartCoroutine(Blink());                 // on a MonoBehaviour: runs to the first wait now
//
// Every wait resumes on a later frame (never the frame it began in), at the first frame whose
// time has reached it, after Update. Routines stop with their object's deactivation or
// destruction, or through StopCoroutine / StopAllCoroutines.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Object.h"

namespace fp {

class Behaviour;

namespace detail {

struct PromiseBase {
  std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
  std::exception_ptr exception;

  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      return Finish(h.promise().continuation);
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { exception = std::current_exception(); }
  // Hands control back to the awaiting routine, or ends the task.
  static std::coroutine_handle<> Finish(std::coroutine_handle<> continuation) noexcept;
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  void return_value(T v) { value = std::move(v); }
  T Take() { return std::move(*value); }
};
template <>
struct Promise<void> : PromiseBase {
  void return_void() {}
  void Take() {}
};

}  // namespace detail

template <class T = void>
class RoutineT {
 public:
  struct promise_type : detail::Promise<T> {
    RoutineT get_return_object() { return RoutineT(Handle::from_promise(*this)); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  RoutineT(RoutineT&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  RoutineT& operator=(RoutineT&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  RoutineT(const RoutineT&) = delete;
  RoutineT& operator=(const RoutineT&) = delete;
  ~RoutineT() { Reset(); }

  // Awaiting a routine runs it inside the awaiting one and yields what it co_returned.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
  T await_resume() {
    if (!h_) throw std::logic_error("awaited an empty routine");
    if (h_.promise().exception) std::rethrow_exception(h_.promise().exception);
    return h_.promise().Take();
  }

  // Gives up the coroutine frame (the runner takes it over).
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit RoutineT(Handle h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

using Routine = RoutineT<void>;

// A handle to a started routine, for StopCoroutine.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Coroutine&) const = default;
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, Until, Operation };
  Kind kind = Kind::None;
  double deadline = 0;
  uint64_t frame = 0;  // the frame in which the wait began
  std::function<bool()> until;
  AsyncOperationPtr operation;
};

struct RoutineTask {
  uint64_t id = 0;
  ObjectId owner;
  std::coroutine_handle<> root;
  detail::PromiseBase* rootPromise = nullptr;
  std::coroutine_handle<> leaf;  // the innermost routine, the one that suspended
  RoutineWait wait;
  bool running = false;
  bool stopped = false;
};

// Runs the routines of one engine. Single-threaded.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  Coroutine Start(const Behaviour& owner, Routine routine);
  void Stop(Coroutine c);
  void StopAll(ObjectId owner);
  void StopEverything();
  // Resumes every routine whose wait is over (frame phase 4).
  void ResumeDue(uint64_t frame, double gameTime, double realTime);
  std::size_t Count() const;
  std::size_t CountFor(ObjectId owner) const;

  // The task whose code is running now (waits register themselves on it), or null.
  static RoutineTask* Current();
  // Sets what the current task waits for; called by the wait awaiters.
  static bool Suspend(std::coroutine_handle<> h, RoutineWait wait);
  static void SetLeaf(std::coroutine_handle<> h);

 private:
  void Run(RoutineTask& task);
  void Sweep();
  static void Destroy(RoutineTask& task);

  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  uint64_t nextId_ = 1;
};

template <class T>
std::coroutine_handle<> RoutineT<T>::await_suspend(std::coroutine_handle<> parent) noexcept {
  h_.promise().continuation = parent;
  RoutineRunner::SetLeaf(h_);
  return h_;
}

// The waits. Each one takes its start time from the engine clock when it is awaited.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

struct WaitForOperation {
  explicit WaitForOperation(AsyncOperationPtr op) : operation(std::move(op)) {}
  AsyncOperationPtr operation;
  bool await_ready() const noexcept { return !operation || operation->isDone(); }
  bool await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

inline WaitForOperation operator co_await(AsyncOperationPtr op) { return WaitForOperation(std::move(op)); }

}  // namespace fp
