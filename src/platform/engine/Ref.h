#pragma once
// Ref<T>: a weak handle to an engine object. It reads as null once its target is destroyed;
// reaching through a dead (or empty) handle with -> or * raises MissingReferenceException,
// which the engine logs, so a stale reference is never undefined behaviour.
//
//   Ref<Image> img = &someImage;   if (img) img->color = ...;   Image* p = img.get();
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/Object.h"

namespace fp {

[[noreturn]] void ThrowMissingReference(const char* typeName, bool wasSet);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: null handle, like a null pointer
  Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}  // NOLINT: handles read like pointers
  Ref(T& object) : id_(object.id()) {}                          // NOLINT
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  // Null when the target is gone or was never set.
  T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  bool IsSet() const { return static_cast<bool>(id_); }  // set once, even if now destroyed
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

  // Handles compare by identity; a dead handle equals null.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* p) { return a.get() == p; }

 private:
  T& Checked() const {
    if (T* p = get()) return *p;
    ThrowMissingReference(typeid(T).name(), IsSet());
  }
  ObjectId id_;
};

}  // namespace fp
