#pragma once
// PrefChanges: a set of entry changes a backend stores as one unit, all or none.
//
//   clearAll   every stored entry goes first (DeleteAll)
//   changes    then each key is set to its value, or removed where the value is empty
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PrefValue.h"

namespace fp {

struct PrefChanges {
  bool clearAll = false;
  std::vector<std::pair<std::string, std::optional<PrefValue>>> changes;

  bool Empty() const { return !clearAll && changes.empty(); }
};

}  // namespace fp
