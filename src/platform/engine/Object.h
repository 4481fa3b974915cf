#pragma once
// Object: the base of every engine object (game objects and their components).
//
// Each live object owns a slot in a process-wide table; a slot's generation changes when its
// object dies, which is what lets weak handles (Ref<T>) read as null afterwards instead of
// dangling. Objects are created and destroyed on the main thread only.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace fp {

struct ObjectId {
  uint32_t slot = 0;  // 0 is never used: a default id names nothing
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return slot != 0; }
};

// Raised when code touches a destroyed object through a handle. The engine catches it around
// every callback, logs it as an error and carries on with the frame.
class MissingReferenceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object;

namespace detail {
// The process-wide slot table behind ObjectId (constant-initialised: no guard on access).
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
inline std::vector<ObjectSlot> g_objectSlots;
}  // namespace detail

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // A readable type name for logs ("MainController", "Image", ...).
  virtual std::string TypeName() const;

  // The live object behind an id, or null once it died or if the id never named one.
  static Object* Resolve(ObjectId id) {
    const auto& slots = detail::g_objectSlots;
    if (id.slot >= slots.size()) return nullptr;
    const detail::ObjectSlot& s = slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
  }
  static std::size_t LiveCount();

 protected:
  Object();
  // A copy is a new object with an identity of its own (used when cloning components).
  Object(const Object&) : Object() {}

 private:
  ObjectId id_;
};

}  // namespace fp
