#pragma once
// Engine: the context that owns every engine service of one running game (time, input,
// random numbers, routines, scenes, systems) and runs the frame.
//
// One engine is current at a time (Engine::Current()); the static facades (Time, Input,
// Random, SceneManager, Object helpers, and the platform services' calls such as PlayerPrefs
// and Analytics, see EngineSystem.h) read it. Tests make their own engine. Making an engine
// puts the game's per-run statics back to their first values (EngineResets).
//
// The frame (Tick):
//   1. input is sampled; systems' AfterInput (UI clicks)
//   2. fixed steps of fixedDeltaTime from an accumulator (none at time scale 0): FixedUpdate
//      of every started live behaviour, then systems' AfterFixedStep (trigger contacts)
//   3. Start for behaviours that have not started, then Update
//   4. routines resume
//   5. systems' LateFrame (tweens); delayed invokes fire; destroys and scene loads happen
//   (before 1, loops that waited for their sound to be made start once it is)
//   6. (the app renders; rendering never changes the scene)
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Input.h"
#include "platform/engine/Messages.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"

namespace fp {

class Behaviour;
class MonoBehaviour;
class EngineSystem;
class GameObject;

struct EngineConfig {
  int screenWidth = 1080;  // logical screen pixels (the reference canvas)
  int screenHeight = 1920;
  float orthographicSize = 10;  // half the visible world height, in world units
  uint32_t randomSeed = 0x5eed1234u;
};

// Turns prepared asset names into loaded resources; the render/audio backend installs one.
class AssetService {
 public:
  virtual ~AssetService() = default;
  virtual void Prepare(const std::string& /*name*/) {}
  // A picture an enabled renderer of an active object of a scene being loaded in the
  // background draws: its first frame shows it, so it is worth making before then (inactive
  // objects and the names scripts hold for later are left out).
  virtual void MakeAhead(const std::string& /*name*/) {}
  // Everything `root` and the objects under it (shown or not) would draw, laid out as they
  // are now: worth making before it first shows (a panel a script opens a few seconds later).
  // The backend makes it between frames, off the frame's thread where its source allows.
  virtual void MakeAheadUnder(const GameObject& /*root*/) {}
  virtual void ReleaseUnused(const std::vector<std::string>& /*inUse*/) {}
  // Whether a looping sound is made and can start at once. One that is not (a scene's start
  // plays it before it could be made ahead, or before the sound device has come) is to be made
  // next; its source starts it at the first frame at which it is ready (AudioSource::Play).
  virtual bool ReadyToLoop(const std::string& /*sound*/) { return true; }
  // Loops whose sources were switched off this frame (a part of a scene that has ended, such
  // as its menu) and that nothing in the live scenes, nor a scene loading in the background,
  // names any more: nothing can play them until a load names them again.
  virtual void LetGo(const std::vector<std::string>& /*sounds*/) {}
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();
  void MakeCurrent();

  // Runs one frame that took `realDeltaSeconds` of real time.
  void Tick(double realDeltaSeconds);

  TimeState& time() { return time_; }
  InputState& input() { return input_; }
  RandomStream& random() { return random_; }
  RoutineRunner& routines() { return routines_; }
  Scenes& scenes() { return scenes_; }
  const EngineConfig& config() const { return config_; }

  AssetService& assets() { return *assets_; }
  void SetAssetService(AssetService* service);
  // The audio device; the headless default records requests (RecordingAudioService).
  AudioService& audio() { return *audio_; }
  RecordingAudioService& recordedAudio() { return defaultAudio_; }
  void SetAudioService(AudioService* service);
  // A looping source whose sound is not made yet: started at the beginning of the first frame
  // at which the asset service has it ready.
  void WaitForLoop(AudioSource& source) { waitingLoops_.emplace_back(source); }
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float v) {
    listenerVolume_ = v;
    audio_->SetListenerVolume(v);
  }

  // The subsystem of type T, created on first use (T needs a constructor taking Engine&).
  template <class T>
  T& System() {
    auto it = systems_.find(std::type_index(typeid(T)));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    return static_cast<T&>(AddSystem(std::type_index(typeid(T)), std::make_unique<T>(*this)));
  }
  template <class T>
  T* FindSystem() {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Destroys at the end of the frame once `delay` seconds of game time have passed.
  void Destroy(Object* object, float delay = 0);
  // Calls `entry` on `target` after `delay` (game time), every `repeat` seconds if > 0.
  void ScheduleInvoke(MonoBehaviour& target, const MessageEntry& entry, float delay, float repeat);
  void CancelInvokes(const MonoBehaviour& target, std::string_view name = {});
  bool IsInvoking(const MonoBehaviour& target, std::string_view name = {}) const;

  // The app went to the background (false) or came back to the foreground (true): every live
  // behaviour hears OnApplicationFocus(focus), then OnApplicationPause(!focus).
  void SetApplicationFocus(bool focus);
  bool applicationFocused() const { return focused_; }
  // Whether a live behaviour is still waiting for its Start (a scene loaded at the end of this
  // frame has every one of its behaviours waiting until the next frame begins).
  bool startsPending() const { return !pendingStart_.empty(); }

  // Tells every system that a scene's objects are about to go (Scenes calls this).
  void NotifySceneUnloading();

  // The device's screen sleep time-out (Screen::NeverSleep keeps it awake); -2 is the system
  // default. The window backend applies it.
  int sleepTimeout = -2;

  // Live behaviours (enabled, on active objects of live scenes), in activation order.
  std::size_t LiveBehaviourCount() const;

  // Calls `fn` with logging of any exception under `what` ("MainController.Update").
  template <class F>
  static void Guard(const Object& who, const char* what, F&& fn);
  static void ReportException(const Object& who, const char* what, const std::exception& e);

 private:
  friend class Lifecycle;
  EngineSystem& AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
  void RunStarts();
  void FixedStep();
  void ProcessDestroys(bool all);
  void ProcessInvokes();
  void StartWaitingLoops();
  void CompactLive();

  EngineConfig config_;
  TimeState time_;
  InputState input_;
  RandomStream random_;
  RoutineRunner routines_;
  Scenes scenes_;
  AssetService defaultAssets_;
  AssetService* assets_ = &defaultAssets_;
  RecordingAudioService defaultAudio_;
  AudioService* audio_ = &defaultAudio_;
  float listenerVolume_ = 1;
  double fixedAccumulator_ = 0;

  std::map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemOrder_;

  std::vector<Behaviour*> live_;
  bool liveHoles_ = false;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<AudioSource>> waitingLoops_;

  struct PendingDestroy {
    ObjectId target;
    double at;
  };
  std::vector<PendingDestroy> destroys_;

  struct PendingInvoke {
    ObjectId target;
    const MessageEntry* entry;
    double at;
    float repeat;
    bool cancelled = false;
  };
  std::vector<PendingInvoke> invokes_;

  Engine* previous_ = nullptr;
  bool focused_ = true;
};

template <class F>
void Engine::Guard(const Object& who, const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ReportException(who, what, e);
  }
}

}  // namespace fp
