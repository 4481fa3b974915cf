#pragma once
// Harness: boots an engine headless with test doubles (in-memory preferences, recording
// analytics, recorded audio, the device's recording services, a network that is reachable
// until a test overrides it, captured log), loads scenes and steps frames at an exact frame
// time. Every service lives in the harness's own engine, so nothing needs undoing when it
// goes. Tests and benchmarks drive the game through it as a player would: press, hold and
// release the pointer, click buttons by object path, read objects and preferences.
//
//   Harness h;                         // 60 frames per second, seed 1234
//   h.Register("Level", BuildLevel);   h.Load("Level");
//   h.Step(30);  h.Press();  h.Hold(10);  h.Release();
//   EXPECT_TRUE(h.Click("Canvas/Menu/Play"));
//   EXPECT_EQ(h.prefs().GetInt("LevelNum"), 2);
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/sdk/RecordingAnalytics.h"

namespace fp::test {

struct HarnessOptions {
  double frameTime = 1.0 / 60.0;
  uint32_t seed = 1234;
  bool quietLog = true;  // keep the console clean; the capture still sees everything
  std::unique_ptr<PrefStore> prefs;  // default: in memory
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Engine& engine() { return *engine_; }
  PrefStore& prefs() { return *prefs_; }
  // Every analytics call of the game, in order (installed on all four sinks).
  RecordingAnalytics& analytics() { return analytics_; }
  LogCapture& log() { return log_; }
  RecordingAudioService& audio() { return engine_->recordedAudio(); }
  double frameTime() const { return frameTime_; }
  void SetFrameTime(double seconds) { frameTime_ = seconds; }

  void Register(std::string name, SceneBuilder builder);
  // Loads a scene now (outside a frame), as the app does at boot.
  bool Load(std::string_view name);

  void Step(int frames = 1);
  // Steps until `seconds` of real time have passed (whole frames).
  void StepSeconds(double seconds);
  // Steps until the condition holds; false if it did not within `maxFrames`.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 6000);

  // Pointer in logical screen pixels (default: the centre of the screen). Each call queues the
  // event; it is seen by the next frame.
  void Press(Vector2 screen);
  void Press();
  void Release();
  // Press, then step `frames` frames with the pointer held.
  void Hold(int frames);
  // Presses and releases over the button at `path` (in two frames), as a finger would.
  // Returns whether that button's click fired; logs why not otherwise.
  bool Click(std::string_view path);

  // An object by path from a scene root ("Canvas/Panel/Button"), active or not; the
  // persistent scene is searched too.
  GameObject* Find(std::string_view path) const;
  template <class T>
  T* Get(std::string_view path) const {
    GameObject* go = Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Screen position of an object's centre (rect centre for UI objects).
  Vector2 ScreenPositionOf(const GameObject& go) const;

 private:
  std::unique_ptr<PrefStore> prefs_;
  RecordingAnalytics analytics_;
  std::unique_ptr<Engine> engine_;
  LogCapture log_;
  double frameTime_;
  Vector2 pointer_;
  bool pressed_ = false;
};

}  // namespace fp::test
