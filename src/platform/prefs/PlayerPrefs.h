#pragma once
// PlayerPrefs: the static preferences calls the game makes, forwarded to the installed store.
//
//   Install / Current        set (or clear, with nullptr) and get the store calls go to
//   GetInt ... DeleteAll     as on PrefStore
//
// With no store installed, the first call logs an error and calls go to a process-wide empty
// memory store, so nothing crashes and nothing is saved. Main thread only.
#include <string>
#include <string_view>

namespace fp {

class PrefStore;

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  // The store must outlive its installation.
  static void Install(PrefStore* store);
  static PrefStore* Current();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

 private:
  static PrefStore& Target();
};

}  // namespace fp
