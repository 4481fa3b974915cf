/*
 * Forwards the static preference calls to the store of whichever engine is current at that moment.
 * Reads and writes go through Target, which finds the engine's PlayerPrefs and lets store() choose
 * between the installed store and a memory one. Target gives null only without an engine, and its
 * callers check for that.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PrefStore.h"

namespace fp {

PlayerPrefs::PlayerPrefs(Engine&) {}
PlayerPrefs::~PlayerPrefs() = default;

void PlayerPrefs::Install(PrefStore* store) {
  installed_ = store;
  // After a later Install(nullptr) the next use logs the error again.
  reportedMissing_ = false;
}

PrefStore& PlayerPrefs::store() {
  if (installed_ != nullptr) return *installed_;
  if (!reportedMissing_) {
    reportedMissing_ = true;
    Log::Error("prefs: PlayerPrefs used before a store was installed; nothing will be saved");
  }
  // Made on first need and then kept, so later calls can read back what was set here.
  if (!standIn_) standIn_ = PrefStore::InMemory();
  return *standIn_;
}

// Reads installed() rather than store(), so asking neither reports a missing store nor creates the
// memory one.
PrefStore* PlayerPrefs::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->System<PlayerPrefs>().installed() : nullptr;
}

PrefStore* PlayerPrefs::Target() {
  if (Engine* engine = Engine::TryCurrent()) return &engine->System<PlayerPrefs>().store();
  Log::Error("prefs: PlayerPrefs used with no engine running; nothing is read or saved");
  return nullptr;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  PrefStore* s = Target();
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (PrefStore* s = Target()) s->SetInt(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  PrefStore* s = Target();
  return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (PrefStore* s = Target()) s->SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  PrefStore* s = Target();
  return s && s->HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  if (PrefStore* s = Target()) s->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
  if (PrefStore* s = Target()) s->DeleteAll();
}

}  // namespace fp
