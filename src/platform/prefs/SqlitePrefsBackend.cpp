#include "platform/prefs/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <climits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"

namespace fp {

namespace fs = std::filesystem;

struct SqlitePrefsBackend::OpenFailure {
  bool damaged = false;  // the file itself is at fault, so moving it aside helps
  bool locked = false;   // another connection holds it (trying again at once only waits)
  std::string reason;
};

namespace {

constexpr int kApplicationId = 0x46505246;  // "FPRF" in the file header marks our files
constexpr int kSchemaVersion = 1;
constexpr int kTypeInt = 0;
constexpr int kTypeText = 1;
// SQLite keeps this text verbatim in sqlite_schema and an exact match is how a file shows it is
// ours, so editing it (even its spacing) would disown every saved file; a new layout needs a new
// kSchemaVersion and a migration.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";
// Bound buffers outlive each step, and bindings are cleared right after it.
const sqlite3_destructor_type kStatic = nullptr;

// Only what SQLite says about the content condemns a file (corrupt, not a database, a format
// it cannot read): an I/O error, a full disk, a lock, a permission or a memory problem says
// nothing against what is in it.
bool IsDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_NOLFS:
    case SQLITE_AUTH:
    case SQLITE_PROTOCOL:
      return false;
    default:
      return true;
  }
}

std::string Describe(sqlite3* db, int rc) {
  return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

// Runs one statement and hands each row to `row`; returns SQLITE_OK or the failing result.
template <typename RowFn>
int Query(sqlite3* db, const char* sql, RowFn&& row) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty view may carry one.
  const char* data = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text64(statement, index, data, text.size(), kStatic, SQLITE_UTF8);
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

// Renames `file` and its -wal/-shm files to the first free "<file>.corrupt-<n>".
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  constexpr int kMaxTries = 10000;
  for (int n = 1; n <= kMaxTries; ++n) {
    const fs::path target = WithSuffix(file, ".corrupt-" + std::to_string(n));
    if (Exists(target) || Exists(WithSuffix(target, "-wal")) ||
        Exists(WithSuffix(target, "-shm"))) {
      continue;
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
      const fs::path sibling = WithSuffix(file, suffix);
      if (!Exists(sibling)) continue;
      fs::rename(sibling, WithSuffix(target, suffix), ec);
      // A stale WAL left beside the fresh file would be replayed into it.
      if (ec) fs::remove(sibling, ec);
      if (ec) {
        error = "cannot move " + sibling.string() + ": " + ec.message();
        return std::nullopt;
      }
    }
    return target;
  }
  error = "no free .corrupt-<n> name";
  return std::nullopt;
}

}  // namespace

SqlitePrefsBackend::SqlitePrefsBackend(fs::path file, PrefsSync sync)
    : file_(std::move(file)), sync_(sync) {
  PrefMap entries;
  OpenFailure failure;
  // A failure that is not the file's fault may pass (one bad write): try again at once.
  constexpr int kOpenTries = 3;
  for (int attempt = 0; attempt < kOpenTries; ++attempt) {
    entries.clear();
    if (TryOpen(entries, failure, Access::ReadWrite)) {
      loaded_ = std::move(entries);
      return;
    }
    if (failure.damaged || failure.locked) break;
  }
  const std::string name = file_.string();
  std::error_code ec;
  const bool regular = fs::is_regular_file(file_, ec);
  if (!failure.damaged) {
    // The disk or the system is in the way, not the file: leave it as it is. When its entries
    // can still be read the game goes on from them and saving is retried with each change;
    // when they cannot, writing later could put a fresh start over the save, so nothing is.
    OpenFailure reading;
    entries.clear();
    if (!regular || TryRead(entries, reading)) {
      loaded_ = std::move(entries);
      retry_ = true;
      Log::Error("prefs: cannot save to " + name + " (" + failure.reason +
                 "); preferences are kept in memory and saved when the file can be written");
      return;
    }
    if (!reading.damaged) {
      Log::Error("prefs: cannot open " + name + " (" + failure.reason +
                 "); the file is left as it is and preferences are kept in memory only this run");
      return;
    }
    failure = reading;
  }
  if (!regular) {
    Log::Error("prefs: cannot open " + name + " (" + failure.reason +
               "); preferences are kept in memory only this run");
    return;
  }
  std::string moveError;
  const std::optional<fs::path> aside = MoveAside(file_, moveError);
  if (!aside) {
    Log::Error("prefs: cannot read " + name + " (" + failure.reason + ") nor move it aside (" +
               moveError + "); preferences are kept in memory only this run");
    return;
  }
  Log::Error("prefs: cannot read " + name + " (" + failure.reason + "); moved it to " +
             aside->string() + " and started a fresh one");
  entries.clear();
  OpenFailure fresh;
  if (!TryOpen(entries, fresh, Access::ReadWrite)) {
    retry_ = true;
    Log::Error("prefs: cannot create " + name + " (" + fresh.reason +
               "); preferences are kept in memory and saved when the file can be written");
  }
}

SqlitePrefsBackend::SqlitePrefsBackend(Unopened, fs::path file)
    : file_(std::move(file)), sync_(PrefsSync::Normal) {}

SqlitePrefsBackend::~SqlitePrefsBackend() { Close(); }

PrefsFileState SqlitePrefsBackend::Inspect(const fs::path& file, PrefMap& entries,
                                           std::string& reason) {
  std::error_code ec;
  if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return PrefsFileState::Missing;
  SqlitePrefsBackend reader(Unopened{}, file);
  OpenFailure failure;
  if (reader.TryRead(entries, failure)) return PrefsFileState::Read;
  reason = failure.reason;
  return failure.damaged ? PrefsFileState::Damaged : PrefsFileState::Unreadable;
}

bool SqlitePrefsBackend::TryRead(PrefMap& entries, OpenFailure& failure) {
  if (TryOpen(entries, failure, Access::ReadShared)) return true;
  if (failure.damaged) return false;
  entries.clear();
  return TryOpen(entries, failure, Access::ReadPrivate);
}

bool SqlitePrefsBackend::TryOpen(PrefMap& entries, OpenFailure& failure, Access access) {
  const bool readOnly = access != Access::ReadWrite;
  auto fail = [&](bool damaged, std::string reason) {
    failure.damaged = damaged;
    failure.reason = std::move(reason);
    Close();
    return false;
  };
  auto sqlFail = [&](int rc) {
    failure.locked = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    return fail(IsDamage(rc), Describe(db_, rc));
  };

  // The reader opens without creating and changes no page: in exclusive locking mode the WAL
  // index lives in this process's memory instead of the -shm file, and closing does not
  // checkpoint. (SQLite cannot read a WAL file through a connection opened read-only without
  // a -shm file, so the connection itself may write.)
  const int flags = access == Access::ReadWrite   ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                    : access == Access::ReadShared ? SQLITE_OPEN_READONLY
                                                   : SQLITE_OPEN_READWRITE;
  int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return sqlFail(rc);
  sqlite3_extended_result_codes(db_, 1);
  if (access == Access::ReadPrivate) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqlFail(rc);
  }
  // Until the file is known to be good, closing must not delete a WAL it may be moved aside with.
  int keepWal = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
  if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
    return fail(false, "the file is read-only");
  }
  sqlite3_busy_timeout(db_, busyTimeoutMs_);

  std::string verdict;
  rc = Query(db_, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
    if (verdict.empty()) verdict = ColumnText(s, 0);
  });
  if (rc != SQLITE_OK) return sqlFail(rc);
  if (verdict != "ok") return fail(true, "quick check: " + verdict);

  int applicationId = 0;
  int version = 0;
  int objects = 0;
  bool ourTable = false;
  rc = Query(db_, "PRAGMA application_id",
             [&](sqlite3_stmt* s) { applicationId = sqlite3_column_int(s, 0); });
  if (rc == SQLITE_OK) {
    rc = Query(db_, "PRAGMA user_version",
               [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); });
  }
  if (rc == SQLITE_OK) {
    rc = Query(db_, "SELECT type, name, sql FROM sqlite_schema", [&](sqlite3_stmt* s) {
      ++objects;
      ourTable = ourTable || (ColumnText(s, 0) == "table" && ColumnText(s, 1) == "prefs" &&
                              ColumnText(s, 2) == kCreateTable);
    });
  }
  if (rc != SQLITE_OK) return sqlFail(rc);

  if (objects == 0 && applicationId == 0 && version == 0 && readOnly) {
    Close();
    return true;  // an empty database: nothing saved yet
  }
  if (objects == 0 && applicationId == 0 && version == 0) {
    const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                               "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                               "; PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                               "; COMMIT;";
    rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqlFail(rc);
  } else if (applicationId != kApplicationId) {
    return fail(true, "not a fruitpress preferences file");
  } else if (version != kSchemaVersion) {
    return fail(true, "unknown schema version " + std::to_string(version));
  } else if (objects != 1 || !ourTable) {
    return fail(true, "unexpected tables");
  }

  if (readOnly) {
    const bool read = ReadEntries(entries, failure);
    Close();
    return read;
  }
  // Only now that the file is known to be ours may it be changed (WAL is kept in its header).
  std::string journal;
  rc = Query(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { journal = ColumnText(s, 0); });
  if (rc != SQLITE_OK) return sqlFail(rc);
  if (journal != "wal") {
    Log::Warning("prefs: " + file_.string() + " cannot use a WAL journal; using " + journal);
  }
  const int level = sync_ == PrefsSync::Off ? 0 : sync_ == PrefsSync::Normal ? 1 : 2;
  rc = sqlite3_exec(db_, ("PRAGMA synchronous=" + std::to_string(level)).c_str(), nullptr,
                    nullptr, nullptr);
  if (rc != SQLITE_OK) return sqlFail(rc);

  if (!ReadEntries(entries, failure)) {
    Close();
    return false;
  }

  const struct {
    sqlite3_stmt** target;
    const char* sql;
  } statements[] = {
      {&upsert_,
       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& statement : statements) {
    rc = sqlite3_prepare_v3(db_, statement.sql, -1, SQLITE_PREPARE_PERSISTENT, statement.target,
                            nullptr);
    if (rc != SQLITE_OK) return sqlFail(rc);
  }

  keepWal = 0;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
  return true;
}

bool SqlitePrefsBackend::ReadEntries(PrefMap& entries, OpenFailure& failure) {
  int skipped = 0;
  const int rc = Query(db_, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
    // Storage classes first: reading a column as another type may convert it.
    const int storage = sqlite3_column_type(s, 2);
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
      ++skipped;
      return;
    }
    const int type = sqlite3_column_int(s, 1);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(s, 2);
      if (value < INT_MIN || value > INT_MAX) {
        ++skipped;
      } else {
        entries.emplace(ColumnText(s, 0), static_cast<int>(value));
      }
    } else if (type == kTypeText && storage == SQLITE_TEXT) {
      entries.emplace(ColumnText(s, 0), ColumnText(s, 2));
    } else {
      ++skipped;
    }
  });
  if (rc != SQLITE_OK) {
    failure.damaged = IsDamage(rc);
    failure.reason = Describe(db_, rc);
    return false;
  }

  if (skipped > 0) {
    Log::Warning("prefs: skipped " + std::to_string(skipped) + " unreadable entries in " +
                 file_.string());
  }
  return true;
}

void SqlitePrefsBackend::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

PrefMap SqlitePrefsBackend::LoadAll() { return std::exchange(loaded_, {}); }

bool SqlitePrefsBackend::Commit(const PrefChanges& changes) {
  if (changes.Empty()) return true;
  if (db_ == nullptr && !Reopen()) return false;
  int rc = Step(begin_);
  if (rc == SQLITE_DONE) rc = StoreChanges(changes);
  if (rc == SQLITE_DONE) rc = Step(commit_);
  const bool done = rc == SQLITE_DONE;
  const std::string reason = done ? std::string() : Describe(db_, rc);
  // A failed statement or commit may leave the transaction open; none of it may stay.
  if (!done && sqlite3_get_autocommit(db_) == 0) Step(rollback_);
  // One error per run of failures: a full disk would otherwise log on every write.
  if (!done && !failing_) {
    Log::Error("prefs: cannot save to " + file_.string() + " (" + reason +
               "); changes are kept in memory and saved again with the next one");
  }
  if (done && failing_) Log::Info("prefs: saving to " + file_.string() + " works again");
  failing_ = !done;
  return done;
}

bool SqlitePrefsBackend::Reopen() {
  if (!retry_) return false;
  // What the file holds now is what this run started from: the store's memory is newer.
  // A lock held elsewhere must not stall every change of the game: no waiting here.
  PrefMap ignored;
  OpenFailure failure;
  busyTimeoutMs_ = 0;
  const bool opened = TryOpen(ignored, failure, Access::ReadWrite);
  busyTimeoutMs_ = kBusyTimeoutMs;
  if (db_ != nullptr) sqlite3_busy_timeout(db_, busyTimeoutMs_);
  if (!opened) return false;
  Log::Info("prefs: " + file_.string() + " can be written again");
  retry_ = false;
  return true;
}

int SqlitePrefsBackend::StoreChanges(const PrefChanges& changes) {
  int rc = changes.clearAll ? Step(deleteAll_) : SQLITE_DONE;
  for (const auto& [key, value] : changes.changes) {
    if (rc != SQLITE_DONE) break;
    if (!value) {
      BindText(delete_, 1, key);
      rc = Step(delete_);
      continue;
    }
    BindText(upsert_, 1, key);
    if (const int* number = std::get_if<int>(&*value)) {
      sqlite3_bind_int(upsert_, 2, kTypeInt);
      sqlite3_bind_int(upsert_, 3, *number);
    } else {
      sqlite3_bind_int(upsert_, 2, kTypeText);
      BindText(upsert_, 3, std::get<std::string>(*value));
    }
    rc = Step(upsert_);
  }
  return rc;
}

int SqlitePrefsBackend::Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc;
}

}  // namespace fp
