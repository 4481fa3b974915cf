#include "platform/prefs/PrefStore.h"

#include "platform/prefs/MemoryPrefsBackend.h"

namespace fp {

PrefStore::PrefStore(std::unique_ptr<PrefsBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<MemoryPrefsBackend>()),
      entries_(backend_->LoadAll()) {}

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
  backend_->Write(key, it->second);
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
  backend_->Delete(key);
}

void PrefStore::DeleteAll() {
  entries_.clear();
  backend_->DeleteAll();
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
