#pragma once
// PrefStore: the game's saved preferences, int or text values under string keys.
//
//   GetInt / GetString      read from memory; a missing key, or one of the other type, gives
//                           the default
//   SetInt / SetString      store in memory and in the backend before returning (a key
//                           changes type when set with the other one); inside a
//                           PrefTransaction the backend gets the change when the scope ends
//   HasKey / TypeOf         whether a key is stored, and as which type
//   DeleteKey / DeleteAll   remove one entry or all of them, in memory and in the backend
//   Entries                 every key with its value as text, sorted by key bytes
//   Persistent              whether changes outlive the process (false in memory)
//   Unsaved                 how many changed keys the backend does not hold yet
//
// A change the backend cannot take (a full disk, an I/O error) stays in memory, where reads
// see it, and goes to the backend again with the next change, in one unit with everything
// else still unsaved; the store makes one last try when it is destroyed.
//
// Keys are any bytes, the empty string included. Reads do not allocate except to return a
// string. Not thread-safe: the game uses it from the main thread.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/PrefValue.h"
#include "platform/prefs/PrefsBackend.h"
#include "platform/prefs/SqlitePrefsBackend.h"

namespace fp {

class PrefStore {
 public:
  // A null backend means a MemoryPrefsBackend.
  explicit PrefStore(std::unique_ptr<PrefsBackend> backend);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // A store on an SQLite file (see SqlitePrefsBackend for what happens to a damaged one).
  static std::unique_ptr<PrefStore> OpenFile(std::filesystem::path file,
                                             PrefsSync sync = PrefsSync::Normal);
  static std::unique_ptr<PrefStore> InMemory();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  std::optional<PrefType> TypeOf(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  std::vector<std::pair<std::string, std::string>> Entries() const;
  std::size_t Size() const { return entries_.size(); }
  bool Persistent() const { return backend_->Persistent(); }
  std::size_t Unsaved() const { return dirty_.size() + (clearPending_ ? 1 : 0); }

 private:
  friend class PrefTransaction;

  void Set(std::string_view key, PrefValue value);
  void Changed(std::string_view key);
  // Hands every unsaved change to the backend as one unit, unless a transaction is open.
  void Flush();

  std::unique_ptr<PrefsBackend> backend_;
  PrefMap entries_;
  std::set<std::string, std::less<>> dirty_;
  bool clearPending_ = false;
  int transactionDepth_ = 0;
};

}  // namespace fp
