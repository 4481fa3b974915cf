#pragma once
// Lifecycle: the engine's rules for awakening, enabling, disabling and destroying behaviours
// as objects are activated, deactivated, reparented and destroyed. Engine-internal.
namespace fp {

class Behaviour;
class Component;
class GameObject;
class Scene;

class Lifecycle {
 public:
  // `go` has just become active in the hierarchy: Awake (first time) and OnEnable below it.
  static void Activate(GameObject& go);
  // `go` was active in the hierarchy and no longer is: OnDisable, routines stopped.
  static void Deactivate(GameObject& go);
  static void HierarchyChanged(GameObject& go, bool wasActive);
  static void ComponentAdded(Component& c);
  static void SetEnabled(Behaviour& b, bool on);
  // Immediate destruction (end of frame or scene unload): OnDisable, OnDestroy, delete.
  static void DestroyObject(GameObject& go);
  static void DestroyComponent(Component& c);
  // Makes a built scene live and activates its objects in hierarchy order.
  static void ActivateScene(Scene& scene);

 private:
  static void MakeLive(Behaviour& b);
  static void MakeDead(Behaviour& b, bool callback);
};

}  // namespace fp
