#pragma once
// PlayerPrefs: the preferences of one engine, and the static calls the game makes, which go to
// the current engine's store.
//
//   engine.System<PlayerPrefs>().Install(&store)   the store this engine's calls go to
//   PlayerPrefs::Current()                          the current engine's installed store, or null
//   PlayerPrefs::GetInt ... DeleteAll               as on PrefStore
//
// The app and the test harness install a store right after making the engine; a new engine
// starts with none, so nothing carries over from one engine (or test) to the next. Without an
// installed store the first call logs an error and calls go to an empty memory store of that
// engine, so nothing crashes and nothing is saved; without an engine at all, reads give their
// defaults and writes are dropped, with a logged error. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/EngineSystem.h"

namespace fp {

class PrefStore;

class PlayerPrefs : public EngineSystem {
 public:
  explicit PlayerPrefs(Engine& engine);
  ~PlayerPrefs() override;

  // The store must outlive its installation; nullptr goes back to the empty stand-in.
  void Install(PrefStore* store);
  PrefStore* installed() const { return installed_; }
  // Where this engine's calls go: the installed store, or the stand-in (logged once).
  PrefStore& store();

  static PrefStore* Current();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

 private:
  // The current engine's store, or null (logged) without an engine.
  static PrefStore* Target();

  PrefStore* installed_ = nullptr;
  std::unique_ptr<PrefStore> standIn_;
  bool reportedMissing_ = false;
};

}  // namespace fp
