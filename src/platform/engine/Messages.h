#pragma once
// Operations callable by name (SendMessage, Invoke). A component lists its named operations
// once, in a small static table next to its class:
//
//   std::span<const MessageEntry> Messages() const override {
//     static constexpr MessageEntry table[] = {Message<&RewardButton::RewardedVideoFailed>("RewardedVideoFailed")};
//     return table;
//   }
#include <span>
#include <string_view>

namespace fp {

class Component;

struct MessageEntry {
  std::string_view name;
  void (*call)(Component&);
};

namespace detail {
template <class M>
struct MemberOf;
template <class C>
struct MemberOf<void (C::*)()> {
  using type = C;
};
}  // namespace detail

// Builds a table entry that calls the no-argument member operation `M` on its component.
template <auto M>
constexpr MessageEntry Message(std::string_view name) {
  using C = typename detail::MemberOf<decltype(M)>::type;
  return {name, [](Component& c) { (static_cast<C&>(c).*M)(); }};
}

inline const MessageEntry* FindMessage(std::span<const MessageEntry> table, std::string_view name) {
  for (const MessageEntry& e : table) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace fp
