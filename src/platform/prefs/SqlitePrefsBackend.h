#pragma once
// SqlitePrefsBackend: preferences in one SQLite file (one table, WAL journal).
//
// Every Write/Delete/DeleteAll is its own committed transaction before it returns; the
// statements stay prepared for the life of the backend.
//
// Opening never fails: a file that cannot be opened or read (not a database, damaged, another
// schema, a failed quick check, a read error) is moved aside to "<file>.corrupt-<n>" (first
// free n, with its -wal/-shm files beside it), one error is logged naming both paths, and a
// fresh database is started. If no database can be used at all (folder missing or not
// writable, file locked or read-only), an error is logged and the backend keeps nothing:
// Persistent() is false and the store goes on in memory for this run.
#include <filesystem>

#include "platform/prefs/PrefsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fp {

// How hard each commit pushes data to the disk (SQLite's synchronous level, in WAL mode).
enum class PrefsSync {
  // No fsync. Survives a process kill; an OS crash or power loss may lose recent writes or
  // leave a damaged file (which the next open moves aside).
  Off,
  // The WAL is synced at checkpoints only. Survives a process kill; an OS crash or power loss
  // may undo the last writes but leaves the file consistent.
  Normal,
  // The WAL is synced at every commit. Survives a process kill, an OS crash and power loss
  // (as far as the disk honours fsync).
  Full,
};

class SqlitePrefsBackend final : public PrefsBackend {
 public:
  explicit SqlitePrefsBackend(std::filesystem::path file, PrefsSync sync = PrefsSync::Normal);
  ~SqlitePrefsBackend() override;
  SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
  SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  PrefMap LoadAll() override;
  bool Write(std::string_view key, const PrefValue& value) override;
  bool Delete(std::string_view key) override;
  bool DeleteAll() override;
  bool Persistent() const override { return db_ != nullptr; }

  const std::filesystem::path& File() const { return file_; }
  PrefsSync Sync() const { return sync_; }

 private:
  struct OpenFailure;

  // Opens and checks file_ and reads its entries; on failure leaves nothing open.
  bool TryOpen(PrefMap& entries, OpenFailure& failure);
  void Close();
  // Runs one prepared change statement; logs the first failure of a run of them.
  bool RunChange(sqlite3_stmt* statement);

  std::filesystem::path file_;
  PrefsSync sync_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  PrefMap loaded_;
  bool failing_ = false;
};

}  // namespace fp
