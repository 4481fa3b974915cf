#pragma once
// CloneMap: during Instantiate, the objects of the copied tree (game objects, transforms,
// components) paired with their copies, so that references into the tree can follow the copy.
#include <cstdint>
#include <unordered_map>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace fp {

class CloneMap {
 public:
  // Points `ref` at the copy of its target if that was part of the copied tree; a reference
  // to anything else (or to nothing) stays as it is.
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* p = ref.get()) {
      if (Object* copy = Find(p->id())) ref = static_cast<T*>(copy);
    }
  }
  // The copy of `original`, or null if it was not part of the copied tree.
  Object* Find(ObjectId original) const;
  void Add(ObjectId original, Object* copy) { pairs_[Key(original)] = copy; }

 private:
  static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.slot) << 32) | id.generation; }
  std::unordered_map<uint64_t, Object*> pairs_;
};

}  // namespace fp
