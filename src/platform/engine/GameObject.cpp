/*
 * Keeps an object's components and active flag, and leaves the callbacks to Lifecycle. Attach and
 * SetActive update the stored state first and then call Lifecycle, so Awake, OnEnable and
 * OnDisable see the new state. Whether an object counts as active is worked out from its parent
 * chain on demand, not cached. Lookups such as Find go through Engine::Current() and so need a
 * current engine.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

namespace fp {

// The transform goes in first and so sits at index 0 of components_, which owns it; transform_ is
// a plain pointer to it. The destructor relies on that position when it pops from the back.
GameObject::GameObject(std::string n, Scene& scene, bool ui) : name(std::move(n)), scene_(&scene) {
  std::unique_ptr<Transform> t(ui ? new RectTransform() : new Transform());
  t->owner_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go before the transform they may still reach in their destructors.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

bool GameObject::activeInHierarchy() const {
  // Objects of a scene that is not live read as inactive, whatever their flags.
  if (!scene_->live()) return false;
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag changes. Under an inactive parent it is false both before and
  // after, so Lifecycle runs no callbacks.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  if (destroyPending_) return;
  Lifecycle::HierarchyChanged(*this, wasActive);
}

Component& GameObject::Attach(std::unique_ptr<Component> c, Component::Cloner cloner) {
  // Owner and cloner are set before ComponentAdded, since that may run Awake at once, and Awake
  // may use the owner.
  c->owner_ = this;
  c->cloner_ = cloner;
  Component& ref = *c;
  components_.push_back(std::move(c));
  Lifecycle::ComponentAdded(ref);
  return ref;
}

// Depth-first, parent before children, which decides the match GetComponentInChildren returns.
void GameObject::CollectChildren(std::vector<GameObject*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  out.push_back(const_cast<GameObject*>(this));
  for (const Transform* t : transform_->children()) {
    const GameObject& c = t->gameObject();
    if (includeInactive || c.activeSelf_) c.CollectChildren(out, includeInactive);
  }
}

std::string GameObject::Path() const {
  std::string path = name;
  // Builds from the leaf up: "Leaf", then "Child/Leaf", then "Root/Child/Leaf".
  for (const Transform* t = transform_->parent(); t; t = t->parent()) path = t->name() + "/" + path;
  return path;
}

GameObject& GameObject::Create(std::string n) { return Engine::Current().scenes().active().CreateObject(std::move(n)); }

GameObject* GameObject::Find(std::string_view n) {
  for (GameObject* go : Engine::Current().scenes().LiveObjects()) {
    if (go->name == n && go->activeInHierarchy()) return go;
  }
  return nullptr;
}

std::vector<GameObject*> LiveObjectsForFind() { return Engine::Current().scenes().LiveObjects(); }

// Component ---------------------------------------------------------------------------------

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
std::string Component::TypeName() const { return Object::TypeName(); }

Object* CloneMap::Find(ObjectId original) const {
  const auto it = pairs_.find(Key(original));
  return it == pairs_.end() ? nullptr : it->second;
}

void Behaviour::set_enabled(bool on) { Lifecycle::SetEnabled(*this, on); }

// Object-level helpers ------------------------------------------------------------------------

void Destroy(Object* object, float delay) {
  if (!object) {
    Log::Error("Destroy called on a null or destroyed object");
    return;
  }
  Engine::Current().Destroy(object, delay);
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
  // With a parent, the copy joins the parent's scene, which need not be the active one.
  Scene& scene = parent ? parent->gameObject().scene() : Engine::Current().scenes().active();
  return scene.Clone(original, parent);
}

void SendMessage(GameObject& target, std::string_view message, bool requireReceiver) {
  if (!target.activeInHierarchy()) return;
  bool received = false;
  // A receiver may destroy the target, so the error text below reads its name only while this
  // reference still holds.
  Ref<GameObject> self(target);
  // Copy the list: a receiver may add or remove components.
  std::vector<Ref<Component>> comps;
  for (const auto& c : target.components()) comps.emplace_back(c.get());
  for (const Ref<Component>& r : comps) {
    Component* c = r.get();
    if (!c) continue;
    if (const MessageEntry* e = FindMessage(c->Messages(), message)) {
      received = true;
      Engine::Guard(*c, e->name.data(), [&] { e->call(*c); });
    }
  }
  if (!received && requireReceiver) {
    Log::Error("SendMessage " + std::string(message) + " has no receiver on " + (self ? target.name : "a destroyed object") + "!");
  }
}

void SendMessage(const Ref<GameObject>& target, std::string_view message, bool requireReceiver) {
  if (GameObject* go = target.get()) {
    SendMessage(*go, message, requireReceiver);
    return;
  }
  Log::Error("SendMessage " + std::string(message) + " to a missing or destroyed object");
}

void DontDestroyOnLoad(GameObject& object) { Engine::Current().scenes().DontDestroyOnLoad(object); }

}  // namespace fp
