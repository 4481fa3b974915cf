/*
 * Serves reads from a map in memory and passes changes on to a backend. Setters and deletes alter
 * the map first, then mark what changed and call Flush, which builds one change set from the
 * marks. The marks are cleared only after a successful commit, and an open transaction holds Flush
 * back through its depth count.
 */
#include "platform/prefs/PrefStore.h"

#include "platform/engine/Log.h"
#include "platform/prefs/MemoryPrefsBackend.h"

namespace fp {

// backend_ is declared before entries_ and so is set first; LoadAll depends on that member order.
PrefStore::PrefStore(std::unique_ptr<PrefsBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<MemoryPrefsBackend>()),
      entries_(backend_->LoadAll()) {}

PrefStore::~PrefStore() {
  // Flush returns early while the depth is above zero, so it is reset to let the changes of a
  // still open scope reach the backend.
  transactionDepth_ = 0;
  Flush();
  if (Unsaved() > 0) {
    Log::Error("prefs: " + std::to_string(Unsaved()) +
               " changed preferences could not be saved and are lost");
  }
}

std::unique_ptr<PrefStore> PrefStore::OpenFile(std::filesystem::path file, PrefsSync sync) {
  return std::make_unique<PrefStore>(std::make_unique<SqlitePrefsBackend>(std::move(file), sync));
}

std::unique_ptr<PrefStore> PrefStore::InMemory() {
  return std::make_unique<PrefStore>(std::make_unique<MemoryPrefsBackend>());
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = entries_.find(key);
  const std::string* value = it != entries_.end() ? std::get_if<std::string>(&it->second) : nullptr;
  return value != nullptr ? *value : std::string(defaultValue);
}

void PrefStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PrefStore::SetString(std::string_view key, std::string_view value) {
  Set(key, PrefValue(std::in_place_type<std::string>, value));
}

void PrefStore::Set(std::string_view key, PrefValue value) {
  auto it = entries_.lower_bound(key);
  if (it != entries_.end() && it->first == key) {
    it->second = std::move(value);
  } else {
    it = entries_.emplace_hint(it, std::string(key), std::move(value));
  }
  Changed(key);
}

void PrefStore::Changed(std::string_view key) {
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
  Flush();
}

void PrefStore::Flush() {
  if (transactionDepth_ > 0 || Unsaved() == 0) return;
  PrefChanges changes;
  changes.clearAll = clearPending_;
  changes.changes.reserve(dirty_.size());
  // Marks hold keys only and values are looked up now, so setting "a" to 1 and then 2 in one
  // transaction sends a single change with 2. A marked key no longer in the map goes out as a
  // removal.
  for (const std::string& key : dirty_) {
    const auto it = entries_.find(key);
    changes.changes.emplace_back(key, it != entries_.end() ? std::optional<PrefValue>(it->second)
                                                           : std::nullopt);
  }
  // On failure the marks stay, so the next Flush sends these changes again.
  if (!backend_->Commit(changes)) return;
  dirty_.clear();
  clearPending_ = false;
}

bool PrefStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

std::optional<PrefType> PrefStore::TypeOf(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return TypeOfValue(it->second);
}

void PrefStore::DeleteKey(std::string_view key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  Changed(key);
}

void PrefStore::DeleteAll() {
  entries_.clear();
  // The pending clear covers the earlier marks: with three changed keys, Unsaved() drops from 3 to
  // 1. Keys set later are marked anew and applied after the clear.
  dirty_.clear();
  clearPending_ = true;
  Flush();
}

std::vector<std::pair<std::string, std::string>> PrefStore::Entries() const {
  std::vector<std::pair<std::string, std::string>> lines;
  lines.reserve(entries_.size());
  for (const auto& [key, value] : entries_) {
    if (const int* number = std::get_if<int>(&value)) {
      lines.emplace_back(key, std::to_string(*number));
    } else {
      lines.emplace_back(key, std::get<std::string>(value));
    }
  }
  return lines;
}

}  // namespace fp
