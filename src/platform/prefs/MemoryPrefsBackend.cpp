/*
 * Applies each change set to a plain map, so every commit succeeds.
 */
#include "platform/prefs/MemoryPrefsBackend.h"

#include <utility>

namespace fp {

MemoryPrefsBackend::MemoryPrefsBackend(PrefMap entries) : entries_(std::move(entries)) {}

PrefMap MemoryPrefsBackend::LoadAll() { return entries_; }

bool MemoryPrefsBackend::Commit(const PrefChanges& changes) {
  // The clear runs first, so keys set after a DeleteAll in the same unit survive it.
  if (changes.clearAll) entries_.clear();
  for (const auto& [key, value] : changes.changes) {
    if (value) {
      entries_.insert_or_assign(key, *value);
    } else if (auto it = entries_.find(key); it != entries_.end()) {
      entries_.erase(it);
    }
  }
  return true;
}

}  // namespace fp
