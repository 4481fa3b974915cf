#include "platform/engine/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace fp {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{1};  // slot 0 stays empty
  std::vector<uint32_t> free;
  std::size_t live = 0;
};

Table& GetTable() {
  static Table table;
  return table;
}

}  // namespace

Object::Object() {
  Table& t = GetTable();
  uint32_t slot;
  if (!t.free.empty()) {
    slot = t.free.back();
    t.free.pop_back();
  } else {
    slot = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[slot].object = this;
  id_ = {slot, t.slots[slot].generation};
  ++t.live;
}

Object::~Object() {
  Table& t = GetTable();
  Slot& s = t.slots[id_.slot];
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(id_.slot);
  --t.live;
}

Object* Object::Resolve(ObjectId id) {
  const Table& t = GetTable();
  if (id.slot == 0 || id.slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.slot];
  return s.generation == id.generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() { return GetTable().live; }

std::string Object::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  if (const auto pos = name.rfind("::"); pos != std::string::npos) name.erase(0, pos + 2);
  return name;
}

}  // namespace fp
