#pragma once
// EngineSystem: a subsystem the engine drives at fixed points of the frame (physics, tweens,
// the UI event system, audio). Systems are created on first use through Engine::System<T>()
// and live as long as the engine.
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
