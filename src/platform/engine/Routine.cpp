/*
 * Drives coroutines as tasks that sleep until a wait is over. Start runs a task at once up to its
 * first wait; the wait's awaiter stamps a RoutineWait from the engine clock and Suspend stores it
 * on the task in g_current. ResumeDue later tests the stored waits and Run resumes the innermost
 * routine. A stopped task is only marked while its code runs; its frame is destroyed once control
 * is back in Run, and Sweep drops the list entry.
 */
#include "platform/engine/Routine.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fp {
namespace {
// The task being resumed now. Run saves and restores it, because a routine may start another one
// and nest the calls.
RoutineTask* g_current = nullptr;

// Waits are given in float seconds and compared with times summed from frame deltas; allow
// for float rounding so that a wait of exactly N frames is not pushed to frame N + 1.
constexpr double kTimeSlack = 1e-6;

std::string ExceptionText(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

// Runs as a nested routine ends. The returned handle is resumed directly, and the leaf moves back
// to the parent, which may suspend next. With no parent, the no-op handle returns control to the
// resume call in Run.
std::coroutine_handle<> detail::PromiseBase::Finish(std::coroutine_handle<> continuation) noexcept {
  if (continuation) {
    RoutineRunner::SetLeaf(continuation);
    return continuation;
  }
  return std::noop_coroutine();
}

RoutineRunner::~RoutineRunner() { StopEverything(); }

RoutineTask* RoutineRunner::Current() { return g_current; }

void RoutineRunner::SetLeaf(std::coroutine_handle<> h) {
  if (g_current) g_current->leaf = h;
}

bool RoutineRunner::Suspend(std::coroutine_handle<> h, RoutineWait wait) {
  if (!g_current) {
    Log::Error("A routine waited outside StartCoroutine; it continues without waiting.");
    // Returning false from await_suspend makes the coroutine carry on at once.
    return false;
  }
  g_current->leaf = h;
  g_current->wait = std::move(wait);
  return true;
}

Coroutine RoutineRunner::Start(const Behaviour& owner, Routine routine) {
  auto handle = routine.Release();
  // An empty routine yields a handle with id 0, which no task has, since ids start at 1.
  if (!handle) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = owner.id();
  task->root = handle;
  task->rootPromise = &handle.promise();
  task->leaf = handle;
  // The task lives on the heap, so this reference survives tasks_ growing when the first stretch
  // starts further routines.
  RoutineTask& t = *task;
  tasks_.push_back(std::move(task));
  const Coroutine c{t.id};
  Run(t);  // the first stretch runs now, up to its first wait
  return c;
}

void RoutineRunner::Run(RoutineTask& task) {
  RoutineTask* previous = g_current;
  g_current = &task;
  task.running = true;
  // Cleared before resuming, because the routine registers its next wait during the resume. If it
  // suspends without registering one, the kind stays None and the next ResumeDue resumes it.
  task.wait = {};
  task.leaf.resume();
  task.running = false;
  g_current = previous;
  // A finished root stays suspended at its final point, so its promise and exception can still be
  // read before the frame is destroyed.
  if (task.root.done()) {
    if (task.rootPromise->exception) {
      Object* owner = Object::Resolve(task.owner);
      Log::Error("Exception in a routine of " + (owner ? owner->TypeName() : std::string("a destroyed object")) +
                 ": " + ExceptionText(task.rootPromise->exception));
    }
    task.stopped = true;
  }
  if (task.stopped) Destroy(task);
}

void RoutineRunner::Destroy(RoutineTask& task) {
  task.stopped = true;
  // A frame must not be destroyed while its code runs. A routine that stops itself is just marked
  // here, and Run calls Destroy again afterwards.
  if (task.running || !task.root) return;
  // Destroying the outermost frame destroys the nested routines it was awaiting.
  std::coroutine_handle<> root = std::exchange(task.root, {});
  task.wait = {};
  // task.root was emptied first, so a destructor in the frame that stops this task again finds
  // nothing to destroy.
  root.destroy();
}

void RoutineRunner::Stop(Coroutine c) {
  for (auto& t : tasks_) {
    // Destroy keeps the entry in tasks_, so the loop is not disturbed; Sweep removes it later.
    if (t->id == c.id) Destroy(*t);
  }
}

void RoutineRunner::StopAll(ObjectId owner) {
  for (auto& t : tasks_) {
    if (t->owner == owner) Destroy(*t);
  }
}

void RoutineRunner::StopEverything() {
  for (auto& t : tasks_) Destroy(*t);
  if (!g_current) Sweep();  // never reshuffle the list under a routine that is running
}

void RoutineRunner::ResumeDue(uint64_t frame, double gameTime, double realTime) {
  const std::size_t count = tasks_.size();  // routines started while resuming wait a frame
  for (std::size_t i = 0; i < count; ++i) {
    // Indexed access, as a resumed routine may append to tasks_ and invalidate iterators.
    RoutineTask& t = *tasks_[i];
    if (t.stopped || t.running || !t.root) continue;
    if (!Object::Resolve(t.owner)) {
      Destroy(t);
      continue;
    }
    const RoutineWait& w = t.wait;
    // A wait begun in frame 10 is first tested in frame 11, even if its deadline has already
    // passed.
    if (frame <= w.frame && w.kind != RoutineWait::Kind::None) continue;
    bool due = true;
    switch (w.kind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::NextFrame: break;
      // With a deadline of 0.5, a summed time of 0.4999995 is already due.
      case RoutineWait::Kind::GameTime: due = gameTime + kTimeSlack >= w.deadline; break;
      case RoutineWait::Kind::RealTime: due = realTime + kTimeSlack >= w.deadline; break;
      case RoutineWait::Kind::Operation: due = !w.operation || w.operation->isDone(); break;
      case RoutineWait::Kind::Until:
        try {
          // An empty condition counts as met.
          due = !w.until || w.until();
        } catch (const std::exception& e) {
          Log::Error(std::string("Exception in a WaitUntil condition: ") + e.what());
          // A condition that throws ends its routine; the others go on.
          Destroy(t);
          continue;
        }
        break;
    }
    if (due) Run(t);
  }
  Sweep();
}

void RoutineRunner::Sweep() {
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) {
    if (!t->stopped || t->running) return false;
    Destroy(*t);
    return true;
  });
}

std::size_t RoutineRunner::Count() const {
  // Stopped tasks can linger until the next Sweep, so the list size would count too many.
  return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                                [](const auto& t) { return !t->stopped; }));
}

std::size_t RoutineRunner::CountFor(ObjectId owner) const {
  return static_cast<std::size_t>(std::count_if(
      tasks_.begin(), tasks_.end(), [&](const auto& t) { return !t->stopped && t->owner == owner; }));
}

namespace {
RoutineWait MakeWait(RoutineWait::Kind kind) {
  RoutineWait w;
  w.kind = kind;
  w.frame = Engine::Current().time().frameCount;
  return w;
}
}  // namespace

bool WaitForSeconds::await_suspend(std::coroutine_handle<> h) {
  RoutineWait w = MakeWait(RoutineWait::Kind::GameTime);
  // At time 2.0 a wait of 0.5 gives a deadline of 2.5. Zero or negative seconds still wait for the
  // next frame, because ResumeDue checks the frame first.
  w.deadline = Engine::Current().time().time + static_cast<double>(seconds);
  return RoutineRunner::Suspend(h, std::move(w));
}

bool WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) {
  RoutineWait w = MakeWait(RoutineWait::Kind::RealTime);
  w.deadline = Engine::Current().time().realtimeSinceStartup + static_cast<double>(seconds);
  return RoutineRunner::Suspend(h, std::move(w));
}

bool NextFrame::await_suspend(std::coroutine_handle<> h) {
  return RoutineRunner::Suspend(h, MakeWait(RoutineWait::Kind::NextFrame));
}

bool WaitUntil::await_suspend(std::coroutine_handle<> h) {
  RoutineWait w = MakeWait(RoutineWait::Kind::Until);
  w.until = std::move(predicate);
  return RoutineRunner::Suspend(h, std::move(w));
}

bool WaitForOperation::await_suspend(std::coroutine_handle<> h) {
  RoutineWait w = MakeWait(RoutineWait::Kind::Operation);
  // The task now shares ownership, so the operation stays alive while the routine waits for it.
  w.operation = std::move(operation);
  return RoutineRunner::Suspend(h, std::move(w));
}

}  // namespace fp
