/*
 * Gives each object a slot in the shared table on construction and recycles it on destruction
 * through a free list. Nothing here locks, so the table relies on single-threaded use.
 */
#include "platform/engine/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace fp {
namespace {

struct FreeList {
  std::vector<uint32_t> free;
  std::size_t live = 0;
};

FreeList& Free() {
  static FreeList list;
  return list;
}

}  // namespace

Object::Object() {
  auto& slots = detail::g_objectSlots;
  FreeList& f = Free();
  if (slots.empty()) slots.emplace_back();  // slot 0 stays empty: a default id names nothing
  uint32_t slot;
  if (!f.free.empty()) {
    slot = f.free.back();
    f.free.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[slot].object = this;
  id_ = {slot, slots[slot].generation};
  ++f.live;
}

Object::~Object() {
  detail::ObjectSlot& s = detail::g_objectSlots[id_.slot];
  s.object = nullptr;
  // Must change before the slot is reused, or an old id would resolve to the next object placed
  // there.
  ++s.generation;
  FreeList& f = Free();
  f.free.push_back(id_.slot);
  --f.live;
}

std::size_t Object::LiveCount() { return Free().live; }

std::string Object::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler allocates with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Keeps what follows the last "::", so "fp::Image" becomes "Image".
  if (const auto pos = name.rfind("::"); pos != std::string::npos) name.erase(0, pos + 2);
  return name;
}

}  // namespace fp
