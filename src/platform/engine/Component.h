#pragma once
// Component: a piece of data or behaviour attached to a GameObject. The object owns its
// components; a component reaches its object and transform, and its siblings by type.
//
// Hooks the engine calls on every component:
//   Messages()          the operations callable by name (SendMessage / Invoke)
//   CollectAssets()     names of the pictures and sounds the component shows or plays, so a
//                       scene load can prepare them ahead of activation
//   CollectShown()      of those, the pictures it draws as it stands (a scene loading in the
//                       background has them made ahead): all of them unless it says otherwise
//   RefFields()         the component's Ref fields (RefFields.h): after Instantiate, those
//                       naming something of the copied tree point at the copy
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Messages.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefFields.h"

namespace fp {

class GameObject;
class Transform;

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
  virtual void CollectShown(std::vector<std::string>& out) const { CollectAssets(out); }
  virtual std::span<const RefField> RefFields() const { return {}; }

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

}  // namespace fp
