#pragma once
// PrefValue: one stored preference, an int or a text; PrefMap: entries by key.
//
//   PrefType / TypeOfValue   which of the two a value holds
//   PrefMap                  sorted by key bytes, with string_view lookup that allocates nothing
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace fp {

enum class PrefType { Int, Text };

using PrefValue = std::variant<int, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

inline PrefType TypeOfValue(const PrefValue& value) {
  return std::holds_alternative<int>(value) ? PrefType::Int : PrefType::Text;
}

}  // namespace fp
