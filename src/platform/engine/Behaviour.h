#pragma once
// Behaviour: a component with an enabled flag and the lifecycle hooks the engine calls.
//
//   Awake        once, when its object is first active (scene data is already set)
//   OnEnable     on every activation while enabled
//   Start        once, before its first FixedUpdate or Update
//   FixedUpdate  every fixed step (0.02 s of game time)
//   Update       every frame
//   OnTriggerEnter2D  a trigger contact that began in this fixed step
//   OnApplicationFocus / OnApplicationPause   the app lost or regained the foreground
//   OnDisable    when it stops being active and enabled
//   OnDestroy    when it is destroyed (only if it was awoken)
// Inactive or disabled behaviours get no callbacks. An exception thrown from a hook is logged
// with the behaviour's name and the frame goes on.
#include "platform/engine/Component.h"

namespace fp {

class Collider2D;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled and on an object that is active in the hierarchy of a live scene.
  bool isActiveAndEnabled() const { return live_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

 private:
  friend class Lifecycle;
  friend class Engine;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;       // OnEnable ran and OnDisable has not
  int activeIndex_ = -1;    // position in the engine's list of live behaviours
};

}  // namespace fp
