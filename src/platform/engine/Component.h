#pragma once
// Component: a piece of data or behaviour attached to a GameObject. The object owns its
// components; a component reaches its object and transform, and its siblings by type.
//
// Hooks the engine calls on every component:
//   Messages()          the operations callable by name (SendMessage / Invoke)
//   CollectAssets()     names of the pictures and sounds the component shows or plays, so a
//                       scene load can prepare them ahead of activation
//   RemapReferences()   after Instantiate: point references into the copied tree at the copy
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Messages.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace fp {

class GameObject;
class Transform;
class CloneMap;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  // The object's name: components are named after their object, as in common engines.
  const std::string& name() const;
  std::string TypeName() const override;

  template <class T>
  T* GetComponent() const;

  virtual std::span<const MessageEntry> Messages() const { return {}; }
  virtual void CollectAssets(std::vector<std::string>& /*out*/) const {}
  virtual void RemapReferences(const CloneMap& /*map*/) {}

 protected:
  Component() = default;
  Component(const Component& other) : Object(other) {}  // a copy belongs to no object yet

 private:
  friend class GameObject;
  friend class Scene;
  friend class Lifecycle;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  GameObject* owner_ = nullptr;
  Cloner cloner_ = nullptr;
  bool destroyPending_ = false;
};

// During Instantiate: maps objects of the source tree to their copies, so a component's
// references into its own tree can follow the copy.
class CloneMap {
 public:
  // The copy of `original` if it was part of the copied tree, else `original` itself.
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* p = ref.get()) {
      if (Object* copy = Find(p->id())) ref = static_cast<T*>(copy);
    }
  }
  Object* Find(ObjectId original) const;
  void Add(ObjectId original, Object* copy) { pairs_.push_back({original, copy}); }

 private:
  std::vector<std::pair<ObjectId, Object*>> pairs_;
};

}  // namespace fp
