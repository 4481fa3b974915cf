#include "platform/prefs/PlayerPrefs.h"

#include "platform/engine/Log.h"
#include "platform/prefs/PrefStore.h"

namespace fp {
namespace {

PrefStore* g_installed = nullptr;
bool g_reportedMissing = false;

}  // namespace

void PlayerPrefs::Install(PrefStore* store) {
  g_installed = store;
  g_reportedMissing = false;
}

PrefStore* PlayerPrefs::Current() { return g_installed; }

PrefStore& PlayerPrefs::Target() {
  if (g_installed != nullptr) return *g_installed;
  if (!g_reportedMissing) {
    g_reportedMissing = true;
    Log::Error("prefs: PlayerPrefs used before a store was installed; nothing will be saved");
  }
  static PrefStore fallback(nullptr);
  return fallback;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Target().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Target().SetInt(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Target().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Target().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Target().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Target().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Target().DeleteAll(); }

}  // namespace fp
