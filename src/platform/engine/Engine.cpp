/*
 * Runs the frame of one game and keeps the queues that feed it. Tick makes its engine current,
 * advances the clock, then drives input, fixed steps, updates, routines and late systems, and last
 * the delayed invokes, destroys and scene changes. Live behaviours sit in live_, where a slot may
 * be null until CompactLive closes the gaps, so loops test each slot before using it. Starts,
 * invokes and destroys wait in lists worked off at fixed points, and their targets are held as ids
 * or Refs that are resolved just before use.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineResets.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/MonoBehaviour.h"

namespace fp {
namespace {
Engine* g_current = nullptr;
// Fixed steps are taken when the accumulator is within this of a whole step, so that frame
// times summing to exactly one step are not lost to rounding; delays (float seconds) use the
// same allowance.
constexpr double kStepSlack = 1e-6;
}  // namespace

Engine::Engine(EngineConfig config) : config_(config), random_(config.randomSeed), scenes_(*this) {
  EngineResets::RunAll();
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  Engine* outer = g_current;
  // Hooks run by the shutdown may call Engine::Current(), as AudioSource::OnDisable does, so they
  // must find this engine even if another is current.
  g_current = this;
  scenes_.Shutdown();
  routines_.StopEverything();
  systemOrder_.clear();
  systems_.clear();
  // If this engine was the current one, the engine before it takes over again; otherwise the
  // current one stays.
  g_current = outer == this ? previous_ : outer;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }
void Engine::MakeCurrent() { g_current = this; }

void Engine::SetAssetService(AssetService* service) { assets_ = service ? service : &defaultAssets_; }
void Engine::SetAudioService(AudioService* service) {
  audio_ = service ? service : &defaultAudio_;
  // A newly installed service has not heard the volume set earlier, so it is told at once.
  audio_->SetListenerVolume(listenerVolume_);
}

EngineSystem& Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  EngineSystem& ref = *system;
  systems_.emplace(type, std::move(system));
  systemOrder_.push_back(&ref);
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](const EngineSystem* a, const EngineSystem* b) { return a->Order() < b->Order(); });
  return ref;
}

void Engine::ReportException(const Object& who, const char* what, const std::exception& e) {
  Log::Error("Exception in " + who.TypeName() + "." + what + ": " + e.what());
}

void Engine::SetApplicationFocus(bool focus) {
  if (focus == focused_) return;
  focused_ = focus;
  Engine* outer = g_current;
  g_current = this;
  // A hook can switch off other listeners, so both passes walk a list of Refs and check live_
  // again before each call.
  std::vector<Ref<Behaviour>> listeners;
  for (Behaviour* b : live_) {
    if (b) listeners.emplace_back(*b);
  }
  for (const Ref<Behaviour>& r : listeners) {
    if (Behaviour* b = r.get(); b && b->live_) Guard(*b, "OnApplicationFocus", [&] { b->OnApplicationFocus(focus); });
  }
  for (const Ref<Behaviour>& r : listeners) {
    if (Behaviour* b = r.get(); b && b->live_) Guard(*b, "OnApplicationPause", [&] { b->OnApplicationPause(!focus); });
  }
  g_current = outer ? outer : this;
}

void Engine::NotifySceneUnloading() {
  const std::vector<EngineSystem*> systems = systemOrder_;
  for (EngineSystem* s : systems) s->SceneUnloading(*this);
}

std::size_t Engine::LiveBehaviourCount() const {
  return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [](const Behaviour* b) { return b != nullptr; }));
}

void Engine::CompactLive() {
  if (!liveHoles_) return;
  std::erase(live_, nullptr);
  // Erasing keeps the activation order but shifts positions, so each activeIndex_ is written anew.
  for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->activeIndex_ = static_cast<int>(i);
  liveHoles_ = false;
}

void Engine::RunStarts() {
  // A Start can make further behaviours live; looping until the list is empty starts those in the
  // same call.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Behaviour>> batch;
    batch.swap(pendingStart_);
    for (const Ref<Behaviour>& r : batch) {
      Behaviour* b = r.get();
      if (!b || !b->live_ || b->started_) continue;
      // Set before the call, so a Start that throws is logged once and not tried again.
      b->started_ = true;
      Guard(*b, "Start", [&] { b->Start(); });
    }
  }
}

void Engine::FixedStep() {
  // While this is set, Time::deltaTime() and Time::time() answer with the fixed step's values.
  time_.inFixedTimeStep = true;
  const std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = live_[i];
    if (b && b->started_) Guard(*b, "FixedUpdate", [&] { b->FixedUpdate(); });
  }
  for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->AfterFixedStep(*this);
  time_.inFixedTimeStep = false;
  CompactLive();
}

void Engine::Tick(double realDeltaSeconds) {
  Engine* outer = g_current;
  g_current = this;
  if (realDeltaSeconds < 0) realDeltaSeconds = 0;

  // The clock.
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
  t.realtimeSinceStartup += realDeltaSeconds;
  t.unscaledTime += realDeltaSeconds;
  // The cap limits game time only; the unscaled clocks above took the full delta. With a maximum
  // of 0.1, a 0.5 s frame at scale 2 advances the game by 0.2 s.
  const double capped = std::min(realDeltaSeconds, static_cast<double>(t.maximumDeltaTime));
  const double scaled = capped * static_cast<double>(std::max(0.0f, t.timeScale));
  t.deltaTime = static_cast<float>(scaled);
  t.time += scaled;

  // Loops whose sounds were made since the last frame start before anything else plays.
  if (!waitingLoops_.empty()) StartWaitingLoops();

  // 1. Input.
  input_.BeginFrame();
  // Index loops: a system created during a phase joins the list without a per-frame copy.
  for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->AfterInput(*this);

  // 2. Fixed steps.
  RunStarts();
  fixedAccumulator_ += scaled;
  const double step = static_cast<double>(t.fixedDeltaTime);
  // A step of 0 would never drain the accumulator, and the loop below would not end.
  if (step > 0) {
    // With a step of 0.02, an accumulated 0.05 runs two steps and carries 0.01 over to the next
    // frame.
    while (fixedAccumulator_ + kStepSlack >= step) {
      fixedAccumulator_ -= step;
      t.fixedTime += step;
      FixedStep();
    }
    // The slack lets a step run slightly early: 0.0199995 counts as 0.02 and would leave
    // -0.0000005 behind.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  }

  // 3. Start, then Update.
  RunStarts();
  // The count is taken before the first Update, so behaviours appended during the pass wait for a
  // later frame.
  const std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = live_[i];
    if (b && b->started_) Guard(*b, "Update", [&] { b->Update(); });
  }
  CompactLive();

  // 4. Routines.
  routines_.ResumeDue(t.frameCount, t.time, t.realtimeSinceStartup);

  // 5. Tweens and other late systems, delayed invokes, destroys, scene changes.
  for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->LateFrame(*this);
  // Invokes come before destroys: an object due to go this frame still gets its call, and one that
  // an invoke destroys without delay goes in this same frame.
  ProcessInvokes();
  ProcessDestroys(false);
  scenes_.EndOfFrame();
  CompactLive();

  // When no engine was current before the call, this one stays current.
  g_current = outer ? outer : this;
}

void Engine::StartWaitingLoops() {
  std::erase_if(waitingLoops_, [&](const Ref<AudioSource>& ref) {
    AudioSource* source = ref.get();
    // Also drops a second entry of a source that was stopped and played again while waiting, since
    // the first entry has cleared waiting_ by then.
    if (!source || !source->waiting_) return true;
    if (!assets_->ReadyToLoop(source->clip.name())) return false;
    source->waiting_ = false;
    source->StartVoice();
    return true;
  });
}

void Engine::Destroy(Object* object, float delay) {
  if (!object) return;
  // Keeps the id, not the pointer, because the object may be gone before its time comes; a
  // negative delay counts as 0.
  destroys_.push_back({object->id(), time_.time + static_cast<double>(std::max(0.0f, delay))});
}

void Engine::ProcessDestroys(bool all) {
  if (destroys_.empty()) return;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (const PendingDestroy& d : destroys_) {
    (all || d.at <= time_.time + kStepSlack ? due : later).push_back(d);
  }
  // Replaced before anything is destroyed, so a Destroy called by a hook meanwhile is kept for the
  // next pass.
  destroys_ = std::move(later);
  for (const PendingDestroy& d : due) {
    Object* o = Object::Resolve(d.target);
    if (!o) continue;  // already gone (destroyed twice, or with its parent)
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      Lifecycle::DestroyObject(*go);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      Lifecycle::DestroyComponent(*c);
    }
  }
}

void Engine::ScheduleInvoke(MonoBehaviour& target, const MessageEntry& entry, float delay, float repeat) {
  // Only the entry's address is kept, so the entry must outlive the pending call.
  invokes_.push_back({target.id(), &entry, time_.time + static_cast<double>(std::max(0.0f, delay)), repeat});
}

void Engine::CancelInvokes(const MonoBehaviour& target, std::string_view name) {
  for (PendingInvoke& p : invokes_) {
    // An empty name matches every invoke of the target. Entries are only marked here;
    // ProcessInvokes drops them when it next sorts the list.
    if (p.target == target.id() && (name.empty() || p.entry->name == name)) p.cancelled = true;
  }
}

bool Engine::IsInvoking(const MonoBehaviour& target, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& p) {
    return !p.cancelled && p.target == target.id() && (name.empty() || p.entry->name == name);
  });
}

void Engine::ProcessInvokes() {
  if (invokes_.empty()) return;
  std::vector<PendingInvoke> due;
  std::vector<PendingInvoke> later;
  for (const PendingInvoke& p : invokes_) {
    if (p.cancelled) continue;
    (p.at <= time_.time + kStepSlack ? due : later).push_back(p);
  }
  invokes_ = std::move(later);
  // Calls go out in order of due time, and those due together in the order they were listed.
  std::stable_sort(due.begin(), due.end(), [](const PendingInvoke& a, const PendingInvoke& b) { return a.at < b.at; });
  for (PendingInvoke& p : due) {
    auto* target = static_cast<Component*>(Object::Resolve(p.target));
    if (!target) continue;
    Guard(*target, p.entry->name.data(), [&] { p.entry->call(*target); });
    if (p.repeat > 0 && Object::Resolve(p.target)) {
      // Counted from the due time, not from now, so lateness does not add up: due at 1.0 with
      // repeat 0.5 and run at 1.02, the next is due at 1.5. It fires at most once a frame.
      p.at += static_cast<double>(p.repeat);
      invokes_.push_back(p);
    }
  }
}

// Time facade ---------------------------------------------------------------------------------

float Time::deltaTime() {
  const TimeState& t = Engine::Current().time();
  return t.inFixedTimeStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::time() {
  const TimeState& t = Engine::Current().time();
  return static_cast<float>(t.inFixedTimeStep ? t.fixedTime : t.time);
}
double Time::timeAsDouble() { return Engine::Current().time().time; }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().time().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(Engine::Current().time().fixedTime); }
float Time::timeScale() { return Engine::Current().time().timeScale; }
// Tick clamps the scale again, because the state behind Engine::time() can also be written
// directly.
void Time::set_timeScale(float scale) { Engine::Current().time().timeScale = std::max(0.0f, scale); }
uint64_t Time::frameCount() { return Engine::Current().time().frameCount; }

}  // namespace fp
