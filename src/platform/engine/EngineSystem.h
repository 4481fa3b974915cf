#pragma once
// EngineSystem: a subsystem the engine drives at fixed points of the frame (physics, tweens,
// the UI event system, audio). Systems are created on first use through Engine::System<T>()
// and live as long as the engine.
//
// Platform services live here too, never in process-wide globals: preferences (PlayerPrefs),
// analytics sinks (Analytics), the device (Device), and likewise HTTP, remote settings and the
// ad SDKs. Each is a system of its own folder with a harmless default (an empty store, missing
// sinks, recording doubles), so a new engine starts clean and nothing carries over from one
// engine or test to the next; the app, or the test harness, installs the real backends or the
// doubles on the new engine before the first scene loads. The game-facing calls stay static
// and resolve through the current engine:
//
//   class RemoteSettings : public EngineSystem {      // platform/sdk/RemoteSettings.h
//    public:
//     explicit RemoteSettings(Engine& engine);        // default: every key reads its default
//     void Install(std::unique_ptr<SettingsSource>);  // the app's source, or a test's
//     static int GetInt(std::string_view key, int defaultValue);  // via Engine::Current()
//     void AfterInput(Engine&) override;              // polls what is in flight, if anything
//   };
//   engine.System<RemoteSettings>().Install(...);    // app start-up, or a test fixture
namespace fp {

class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Lower runs first within each phase.
  virtual int Order() const { return 0; }
  // Phase 1, after input was sampled (the UI event system dispatches clicks here).
  virtual void AfterInput(Engine&) {}
  // Phase 2, after each fixed step's FixedUpdate calls (physics contacts).
  virtual void AfterFixedStep(Engine&) {}
  // Phase 5, after routines resumed (tweens advance here).
  virtual void LateFrame(Engine&) {}
  // A scene's objects are about to be destroyed (scene change or engine shutdown).
  virtual void SceneUnloading(Engine&) {}
};

}  // namespace fp
