#pragma once
// SqlitePrefsBackend: preferences in one SQLite file (one table, WAL journal).
//
// Every Commit is one SQLite transaction, committed before it returns (or rolled back whole);
// the statements stay prepared for the life of the backend.
//
// Opening never fails. Only a damaged file (SQLite finds it corrupt or not a database, it
// fails the quick check, or it has another schema) is moved aside to "<file>.corrupt-<n>"
// (first free n, with its -wal/-shm files beside it), with one error naming both paths, and a
// fresh database is started. Any other trouble (an I/O error, a full disk, a lock, missing
// rights) leaves the file as it is, with one error logged: if its entries can still be read
// (or there is no file yet), the game goes on from them in memory and every Commit tries the
// file again, so the store writes its changes through once the file works; if they cannot be
// read, nothing is written to it this run. Persistent() is false while no file is open.
#include <filesystem>
#include <string>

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

// What a look at a preferences file found.
enum class PrefsFileState { Missing, Read, Damaged, Unreadable };

class SqlitePrefsBackend final : public PrefsBackend {
 public:
  explicit SqlitePrefsBackend(std::filesystem::path file, PrefsSync sync = PrefsSync::Normal);
  // Reads a file's entries as an opened backend would, but never creates, changes or moves
  // the file (SQLite may create its empty -wal and -shm files); `reason` says what is wrong when it is Damaged or Unreadable.
  static PrefsFileState Inspect(const std::filesystem::path& file, PrefMap& entries,
                                std::string& reason);
  ~SqlitePrefsBackend() override;
  SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
  SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  PrefMap LoadAll() override;
  bool Commit(const PrefChanges& changes) override;
  bool Persistent() const override { return db_ != nullptr; }

  const std::filesystem::path& File() const { return file_; }
  PrefsSync Sync() const { return sync_; }

 private:
  struct OpenFailure;
  struct Unopened {};
  // Shared reads alongside other connections; Private reads even where the -shm index cannot
  // be used.
  enum class Access { ReadWrite, ReadShared, ReadPrivate };

  SqlitePrefsBackend(Unopened, std::filesystem::path file);
  // Opens and checks file_ and reads its entries; on failure leaves nothing open. The two
  // read accesses create nothing, change no page and close again after reading; ReadPrivate
  // keeps the WAL index in memory instead of the -shm file.
  bool TryOpen(PrefMap& entries, OpenFailure& failure, Access access);
  // ReadShared, then ReadPrivate if that fails for any reason but damage.
  bool TryRead(PrefMap& entries, OpenFailure& failure);
  bool ReadEntries(PrefMap& entries, OpenFailure& failure);
  // Opens the file again after trouble at the start, if that is safe; logs when it works.
  bool Reopen();
  void Close();
  // Runs one prepared statement to its end and resets it; returns SQLite's result.
  int Step(sqlite3_stmt* statement);
  // Stores the changes inside an open transaction; returns SQLITE_OK or the failing result.
  int StoreChanges(const PrefChanges& changes);

  std::filesystem::path file_;
  PrefsSync sync_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  PrefMap loaded_;
  bool failing_ = false;
  bool retry_ = false;  // not open, but may be opened again and written
  static constexpr int kBusyTimeoutMs = 2000;  // how long an open waits for another's lock
  int busyTimeoutMs_ = kBusyTimeoutMs;
};

}  // namespace fp
