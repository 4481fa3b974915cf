#pragma once
// The Ref fields of a component, listed once in a small table next to its class, as its named
// operations are (Messages.h):
//
//   std::span<const RefField> RefFields() const override {
//     return RefFieldList<&HandObj::GameOverPop, &HandObj::Indi, &HandObj::HandIndi>();
//   }
//
// A field is a Ref<T>, or a std::vector or std::array of them. Instantiate points every listed
// reference that names something of the copied tree (an object, its transform, a component)
// at the copy; references to anything else stay as they are. A class derived from a component
// with fields of its own lists its base's fields too. References the list cannot name one by
// one (slots reached through a table of member pointers, say) take an entry of their own,
// {remap, collect}, written next to that table.
#include <array>
#include <span>
#include <vector>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace fp {

class Component;

struct RefField {
  // Points the field's references into the copied tree at the copies.
  void (*remap)(Component& owner, const CloneMap& map);
  // Appends the ids the field refers to (set or not, alive or not), in order.
  void (*collect)(const Component& owner, std::vector<ObjectId>& out);
};

namespace detail {

template <class T>
void RemapField(Ref<T>& ref, const CloneMap& map) {
  map.Remap(ref);
}
template <class T>
void RemapField(std::vector<Ref<T>>& refs, const CloneMap& map) {
  for (Ref<T>& r : refs) map.Remap(r);
}
template <class T, std::size_t N>
void RemapField(std::array<Ref<T>, N>& refs, const CloneMap& map) {
  for (Ref<T>& r : refs) map.Remap(r);
}

template <class T>
void CollectField(const Ref<T>& ref, std::vector<ObjectId>& out) {
  out.push_back(ref.id());
}
template <class T>
void CollectField(const std::vector<Ref<T>>& refs, std::vector<ObjectId>& out) {
  for (const Ref<T>& r : refs) out.push_back(r.id());
}
template <class T, std::size_t N>
void CollectField(const std::array<Ref<T>, N>& refs, std::vector<ObjectId>& out) {
  for (const Ref<T>& r : refs) out.push_back(r.id());
}

template <class M>
struct FieldOf;
template <class C, class F>
struct FieldOf<F C::*> {
  using Owner = C;
};

}  // namespace detail

// The table entry of the field `M` (a pointer to a data member).
template <auto M>
constexpr RefField MakeRefField() {
  using C = typename detail::FieldOf<decltype(M)>::Owner;
  return {[](Component& c, const CloneMap& map) { detail::RemapField(static_cast<C&>(c).*M, map); },
          [](const Component& c, std::vector<ObjectId>& out) { detail::CollectField(static_cast<const C&>(c).*M, out); }};
}

// The table of the listed fields, made once.
template <auto... M>
std::span<const RefField> RefFieldList() {
  static constexpr RefField table[] = {MakeRefField<M>()...};
  return table;
}

}  // namespace fp
