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
  std::string reason;
};

namespace {

constexpr int kApplicationId = 0x46505246;  // "FPRF" in the file header marks our files
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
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

// Lock, read-only, out-of-space and out-of-memory results say nothing against the file's content.
bool BlamesFile(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_INTERRUPT:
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
  if (TryOpen(entries, failure)) {
    loaded_ = std::move(entries);
    return;
  }
  const std::string name = file_.string();
  std::error_code ec;
  if (!failure.damaged || !fs::is_regular_file(file_, ec)) {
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
  if (!TryOpen(entries, fresh)) {
    Log::Error("prefs: cannot create " + name + " (" + fresh.reason +
               "); preferences are kept in memory only this run");
  }
}

SqlitePrefsBackend::~SqlitePrefsBackend() { Close(); }

bool SqlitePrefsBackend::TryOpen(PrefMap& entries, OpenFailure& failure) {
  auto fail = [&](bool damaged, std::string reason) {
    failure.damaged = damaged;
    failure.reason = std::move(reason);
    Close();
    return false;
  };
  auto sqlFail = [&](int rc) { return fail(BlamesFile(rc), Describe(db_, rc)); };

  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc != SQLITE_OK) return sqlFail(rc);
  sqlite3_extended_result_codes(db_, 1);
  // Until the file is known to be good, closing must not delete a WAL it may be moved aside with.
  int keepWal = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
  if (sqlite3_db_readonly(db_, "main") == 1) return fail(false, "the file is read-only");
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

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

  int skipped = 0;
  rc = Query(db_, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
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
  if (rc != SQLITE_OK) return sqlFail(rc);

  const struct {
    sqlite3_stmt** target;
    const char* sql;
  } statements[] = {
      {&upsert_,
       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (const auto& statement : statements) {
    rc = sqlite3_prepare_v3(db_, statement.sql, -1, SQLITE_PREPARE_PERSISTENT, statement.target,
                            nullptr);
    if (rc != SQLITE_OK) return sqlFail(rc);
  }

  keepWal = 0;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
  if (skipped > 0) {
    Log::Warning("prefs: skipped " + std::to_string(skipped) + " unreadable entries in " +
                 file_.string());
  }
  return true;
}

void SqlitePrefsBackend::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

PrefMap SqlitePrefsBackend::LoadAll() { return std::exchange(loaded_, {}); }

bool SqlitePrefsBackend::Write(std::string_view key, const PrefValue& value) {
  if (db_ == nullptr) return false;
  BindText(upsert_, 1, key);
  if (const int* number = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, 2, kTypeInt);
    sqlite3_bind_int(upsert_, 3, *number);
  } else {
    sqlite3_bind_int(upsert_, 2, kTypeText);
    BindText(upsert_, 3, std::get<std::string>(value));
  }
  return RunChange(upsert_);
}

bool SqlitePrefsBackend::Delete(std::string_view key) {
  if (db_ == nullptr) return false;
  BindText(delete_, 1, key);
  return RunChange(delete_);
}

bool SqlitePrefsBackend::DeleteAll() {
  if (db_ == nullptr) return false;
  return RunChange(deleteAll_);
}

bool SqlitePrefsBackend::RunChange(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  const bool done = rc == SQLITE_DONE;
  // One error per run of failures: a full disk would otherwise log on every write.
  if (!done && !failing_) {
    Log::Error("prefs: cannot save to " + file_.string() + " (" + Describe(db_, rc) +
               "); changes are kept in memory only while this lasts");
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (done && failing_) Log::Info("prefs: saving to " + file_.string() + " works again");
  failing_ = !done;
  return done;
}

}  // namespace fp
