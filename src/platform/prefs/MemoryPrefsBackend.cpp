#include "platform/prefs/MemoryPrefsBackend.h"

#include <utility>

namespace fp {

MemoryPrefsBackend::MemoryPrefsBackend(PrefMap entries) : entries_(std::move(entries)) {}

PrefMap MemoryPrefsBackend::LoadAll() { return entries_; }

bool MemoryPrefsBackend::Write(std::string_view key, const PrefValue& value) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second = value;
  } else {
    entries_.emplace(std::string(key), value);
  }
  return true;
}

bool MemoryPrefsBackend::Delete(std::string_view key) {
  if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
  return true;
}

bool MemoryPrefsBackend::DeleteAll() {
  entries_.clear();
  return true;
}

}  // namespace fp
