#pragma once
// GameObject: a named node of a scene with an own active flag, a Transform and components.
//
//   AddComponent<T>(args...)   on a live active object, Awake and OnEnable run at once
//   GetComponent<T>() / GetComponents<T>() / GetComponentInChildren<T>(includeInactive)
//   SetActive(bool)            activation runs Awake (first time) and OnEnable below it;
//                              deactivation runs OnDisable and stops the routines of the
//                              behaviours below it
//   activeInHierarchy()        active itself and every parent active, in a live scene
// Objects are made through a Scene (Scene::CreateObject), GameObject::Create (into the active
// scene) or Instantiate (a deep copy), and removed with Destroy at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace fp {

class Scene;
class Transform;
class RectTransform;

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  ~GameObject() override;

  Transform& transform() const { return *transform_; }
  // The RectTransform of a UI object, or null.
  RectTransform* rectTransform() const;
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* p = dynamic_cast<T*>(c.get()); p && !c->destroyPending_) return p;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* p = dynamic_cast<T*>(c.get()); p && !c->destroyPending_) out.push_back(p);
    }
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  std::string TypeName() const override { return "GameObject"; }
  // "Root/Child/Leaf"
  std::string Path() const;

  // A new object in the active scene (runtime creation).
  static GameObject& Create(std::string name);
  // First live object of that name in the loaded scenes, or null.
  static GameObject* Find(std::string_view name);

 private:
  friend class Scene;
  friend class Scenes;
  friend class Lifecycle;
  friend class Transform;
  friend class Component;
  GameObject(std::string name, Scene& scene, bool ui);
  Component& Attach(std::unique_ptr<Component> c, Component::Cloner cloner);
  void CollectChildren(std::vector<GameObject*>& out, bool includeInactive) const;

  Scene* scene_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::size_t sceneIndex_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  Component::Cloner cloner = nullptr;
  if constexpr (std::is_copy_constructible_v<T>) {
    cloner = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  }
  auto* raw = new T(std::forward<Args>(args)...);
  return static_cast<T&>(Attach(std::unique_ptr<Component>(raw), cloner));
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<GameObject*> all;
  CollectChildren(all, includeInactive);
  for (GameObject* go : all) {
    if (T* p = go->GetComponent<T>()) return p;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<GameObject*> all;
  CollectChildren(all, includeInactive);
  std::vector<T*> out;
  for (GameObject* go : all) {
    for (T* p : go->GetComponents<T>()) out.push_back(p);
  }
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

// Object-level helpers of the engine, as game code calls them.
// Destroy an object or a component at the end of the frame (after `delay` seconds).
void Destroy(Object* object, float delay = 0);
inline void Destroy(Object& object, float delay = 0) { Destroy(&object, delay); }
// A deep copy of `original` (its tree and components) under `parent`, or as a root of the
// active scene; the copy keeps the original's local position, rotation and scale.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
// Delivers a named operation to every component of the object that lists it. An inactive
// object receives nothing; with requireReceiver, no receiver is a logged error.
void SendMessage(GameObject& target, std::string_view name, bool requireReceiver = true);
void SendMessage(const Ref<GameObject>& target, std::string_view name, bool requireReceiver = true);
void DontDestroyOnLoad(GameObject& object);

// First live component of type T in the loaded scenes.
template <class T>
T* FindObjectOfType();
std::vector<GameObject*> LiveObjectsForFind();

template <class T>
T* FindObjectOfType() {
  for (GameObject* go : LiveObjectsForFind()) {
    if (!go->activeInHierarchy()) continue;
    if (T* p = go->GetComponent<T>()) return p;
  }
  return nullptr;
}

}  // namespace fp
