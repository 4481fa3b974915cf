/*
 * Checks how the SQLite file behind a PrefStore fares when it is damaged, foreign, locked,
 * misplaced or its writer is killed. Helpers write raw bytes or run SQL past the store to prepare
 * a file; a store is then opened on it, and the tests check its entries, the captured log and the
 * files on disk. Damaged or foreign files must move to a numbered .corrupt- name and give way to
 * an empty database, whereas a path that cannot be opened is left alone and the store works in
 * memory. The last test kills a forked writer and looks for each write it acknowledged.
 */
#include "platform/prefs/SqlitePrefsBackend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/TempDir.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be sized, so a missing file and an empty one look the
// same; the WAL's presence is therefore tested separately.
std::string ReadFile(const fs::path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return {};
  std::string bytes(size, '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A linear congruential generator: the same seed gives the same bytes on each run, so a test can
// rebuild the content to compare instead of keeping it. Unsigned arithmetic wraps without
// undefined behaviour.
std::string Garbage(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    seed = seed * 1103515245U + 12345U;
    c = static_cast<char>(seed >> 16);
  }
  return bytes;
}

// Runs SQL on a file with SQLite directly, as another program would.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  // The message is copied before sqlite3_free releases it, and the database is closed before the
  // assertion, which would return early and leave it open.
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// A real preferences file with enough entries to span many pages.
void MakeFullPrefsFile(const fs::path& file) {
  auto store = PrefStore::OpenFile(file);
  for (int i = 0; i < 400; ++i) {
    store->SetString("entry" + std::to_string(i), std::string(200, 'x'));
  }
}

// Builds the name a moved file gets: for prefs.db, n = 1 and suffix "-wal" it is
// prefs.db.corrupt-1-wal. += appends to the file name, where / would add a path component.
fs::path Aside(const fs::path& file, int n, const char* suffix = "") {
  fs::path result = file;
  result += ".corrupt-" + std::to_string(n) + suffix;
  return result;
}

class SqlitePrefsFile : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsole(false); }

  test::TempDir dir_;
  // Built from dir_, so it must be declared after it: members are initialised in declaration
  // order.
  fs::path file_ = dir_ / "prefs.db";
  LogCapture log_;
};

// --- Damaged files ------------------------------------------------------------------------

struct DamageCase {
  const char* name;
  void (*damage)(const fs::path& file);
};

const DamageCase kDamageCases[] = {
    {"GarbageBytes",
     [](const fs::path& file) {
       WriteFile(file, Garbage(8192, 1));
       fs::path wal = file, shm = file;
       wal += "-wal";
       shm += "-shm";
       WriteFile(wal, Garbage(1000, 2));
       WriteFile(shm, Garbage(1000, 3));
     }},
    {"TextFile", [](const fs::path& file) { WriteFile(file, "coins=12\nname=Kiwi\n"); }},
    {"TruncatedDatabase",
     [](const fs::path& file) {
       MakeFullPrefsFile(file);
       fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"OverwrittenPage",
     [](const fs::path& file) {
       MakeFullPrefsFile(file);
       std::string bytes = ReadFile(file);
       // The replacement covers bytes 4096 to 8191, the second page of 4096 bytes; the file must
       // reach beyond it so that other pages stay as they were.
       ASSERT_GT(bytes.size(), 3 * 4096U);
       bytes.replace(4096, 4096, std::string(4096, '\xA5'));  // the table's root page
       WriteFile(file, bytes);
     }},
    {"ForeignSchema",
     [](const fs::path& file) {
       RunSql(file, "CREATE TABLE scores(id INTEGER PRIMARY KEY, points INT);"
                    "INSERT INTO scores(points) VALUES(10), (20);");
     }},
    {"ForeignTableNamedPrefs",
     [](const fs::path& file) {
       RunSql(file, "CREATE TABLE prefs(name TEXT, value TEXT);"
                    "INSERT INTO prefs VALUES('a', 'b');");
     }},
    {"OurFileWithAlteredTable",
     [](const fs::path& file) {
       MakeFullPrefsFile(file);
       // The rows stay readable here; the extra column alone must make the file count as damaged.
       RunSql(file, "ALTER TABLE prefs ADD COLUMN extra INTEGER");
     }},
    {"UnsupportedFileFormat",
     [](const fs::path& file) {
       MakeFullPrefsFile(file);
       std::string bytes = ReadFile(file);
       bytes[47] = 5;  // a schema format number no SQLite knows
       WriteFile(file, bytes);
     }},
    {"OurFileWithExtraTable",
     [](const fs::path& file) {
       MakeFullPrefsFile(file);
       RunSql(file, "CREATE TABLE other(x)");
     }},
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter to the shared fixture through WithParamInterface, since TestWithParam would
// bring in a second ::testing::Test base.
class SqlitePrefsDamaged : public SqlitePrefsFile,
                           public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqlitePrefsDamaged, MovesItAsideAndStartsFresh) {
  GetParam().damage(file_);
  // An ASSERT inside the damage lambda leaves only that function, so the test has to stop here
  // itself.
  ASSERT_FALSE(HasFailure());
  const std::string original = ReadFile(file_);
  fs::path wal = file_;
  wal += "-wal";
  const bool hadWal = fs::exists(wal);
  const std::string originalWal = ReadFile(wal);
  log_.Clear();

  {
    auto store = PrefStore::OpenFile(file_);
    EXPECT_EQ(store->Size(), 0U);
    EXPECT_TRUE(store->Persistent());
    store->SetInt("after", 1);
    store->SetString("name", "fresh");
  }
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  // The trailing space makes sure the file's own name was found: without it "prefs.db.corrupt-1"
  // would match as well.
  EXPECT_EQ(log_.Count(LogLevel::Error, file_.string() + " "), 1) << "names the file";
  EXPECT_EQ(log_.Count(LogLevel::Error, Aside(file_, 1).string()), 1) << "names where it went";
  EXPECT_TRUE(ReadFile(Aside(file_, 1)) == original) << "moved aside unchanged";
  if (hadWal) {
    EXPECT_TRUE(ReadFile(Aside(file_, 1, "-wal")) == originalWal) << "its WAL went along";
  }
  EXPECT_FALSE(fs::exists(Aside(file_, 2)));

  log_.Clear();
  auto reopened = PrefStore::OpenFile(file_);
  EXPECT_EQ(reopened->Entries(), (std::vector<std::pair<std::string, std::string>>{
                                     {"after", "1"}, {"name", "fresh"}}));
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  EXPECT_FALSE(fs::exists(Aside(file_, 2)));
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePrefsDamaged, ::testing::ValuesIn(kDamageCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SqlitePrefsFile, AnotherDamagedFileTakesTheNextFreeName) {
  WriteFile(file_, Garbage(4096, 7));
  { PrefStore store(std::make_unique<SqlitePrefsBackend>(file_)); }
  WriteFile(file_, Garbage(4096, 8));
  // Name 1 is taken by the first file and 2 is blocked by the stray WAL alone, so the second file
  // has to go to 3.
  WriteFile(Aside(file_, 2, "-wal"), "left over");  // a name is free only with its siblings
  { PrefStore store(std::make_unique<SqlitePrefsBackend>(file_)); }
  EXPECT_TRUE(ReadFile(Aside(file_, 1)) == Garbage(4096, 7));
  EXPECT_TRUE(ReadFile(Aside(file_, 3)) == Garbage(4096, 8));
  EXPECT_EQ(log_.Count(LogLevel::Error, Aside(file_, 3).string()), 1);
}

// --- Files that are fine or cannot be used at all --------------------------------------------

TEST_F(SqlitePrefsFile, EmptyFileIsAFreshDatabase) {
  WriteFile(file_, "");
  {
    auto store = PrefStore::OpenFile(file_);
    EXPECT_EQ(store->Size(), 0U);
    store->SetInt("coins", 3);
  }
  EXPECT_EQ(PrefStore::OpenFile(file_)->GetInt("coins"), 3);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  EXPECT_FALSE(fs::exists(Aside(file_, 1)));
}

TEST_F(SqlitePrefsFile, NewFileUsesWalJournal) {
  { PrefStore::OpenFile(file_)->SetInt("coins", 3); }
  const std::string header = ReadFile(file_).substr(0, 20);
  ASSERT_EQ(header.size(), 20U);
  EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
  EXPECT_EQ(header[18], 2) << "write version: WAL";
  EXPECT_EQ(header[19], 2) << "read version: WAL";
}

TEST_F(SqlitePrefsFile, UnreadableRowsAreSkippedAndTheRestKept) {
  { PrefStore::OpenFile(file_)->SetInt("good", 1); }
  // Five rows that break the type rules: text and 99999999999 (above INT_MAX, 2147483647) under
  // type 0, an int and a blob under type 1, and an unknown type 9.
  RunSql(file_,
         "INSERT INTO prefs VALUES('text-as-int', 0, 'seven'), ('too-big', 0, 99999999999),"
         "('int-as-text', 1, 5), ('unknown-type', 9, 'x'), ('blob', 1, x'00ff')");
  log_.Clear();
  auto store = PrefStore::OpenFile(file_);
  EXPECT_EQ(store->Entries(), (std::vector<std::pair<std::string, std::string>>{{"good", "1"}}));
  EXPECT_EQ(log_.Count(LogLevel::Warning, "skipped 5"), 1);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  EXPECT_FALSE(fs::exists(Aside(file_, 1)));
  store->SetInt("too-big", 2);  // an unreadable row is replaced by the next write
  EXPECT_EQ(PrefStore::OpenFile(file_)->GetInt("too-big"), 2);
}

// Another program holds the write lock for a while: the changes wait in memory, the file is
// left as it is, and the first change after the lock is gone writes them all.
TEST_F(SqlitePrefsFile, ChangesMadeWhileAnotherHoldsTheLockAreWrittenOnceItIsFree) {
  { PrefStore::OpenFile(file_)->SetInt("LevelNum", 3); }
  auto store = PrefStore::OpenFile(file_);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the store's own
  // write finds the file locked.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("Coins", 40);  // waits out the busy timeout, then stays in memory
  EXPECT_EQ(store->Unsaved(), 1U);
  EXPECT_EQ(store->GetInt("Coins"), 40);
  EXPECT_EQ(log_.Count(LogLevel::Error, "cannot save"), 1);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  store->SetInt("LevelNum", 4);
  EXPECT_EQ(store->Unsaved(), 0U);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  store.reset();
  auto reopened = PrefStore::OpenFile(file_);
  EXPECT_EQ(reopened->Entries(), (std::vector<std::pair<std::string, std::string>>{
                                     {"Coins", "40"}, {"LevelNum", "4"}}));
  EXPECT_FALSE(fs::exists(Aside(file_, 1)));
}

TEST_F(SqlitePrefsFile, MissingFolderKeepsWorkingInMemory) {
  const fs::path file = dir_ / "missing" / "prefs.db";
  auto store = PrefStore::OpenFile(file);
  EXPECT_FALSE(store->Persistent());
  EXPECT_EQ(log_.Count(LogLevel::Error, file.string()), 1);
  store->SetInt("coins", 4);
  store->SetString("name", "Lime");
  store->DeleteKey("name");
  EXPECT_EQ(store->GetInt("coins"), 4);
  EXPECT_FALSE(store->HasKey("name"));
  EXPECT_EQ(log_.Count(LogLevel::Error), 1) << "writes in memory do not log again";
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(SqlitePrefsFile, FolderInTheFilesPlaceIsLeftAlone) {
  fs::create_directory(file_);
  WriteFile(file_ / "keep.txt", "mine");
  auto store = PrefStore::OpenFile(file_);
  EXPECT_FALSE(store->Persistent());
  store->SetInt("coins", 4);
  EXPECT_EQ(store->GetInt("coins"), 4);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  EXPECT_EQ(ReadFile(file_ / "keep.txt"), "mine");
  EXPECT_FALSE(fs::exists(Aside(file_, 1)));
}

// --- A killed process loses no acknowledged write --------------------------------------------

std::string BurstKey(int i) {
  return "burst/" + std::to_string(i) + (i % 3 == 0 ? "/ягода" : "");
}
int BurstInt(int i) { return i * 37 - 1000; }
std::string BurstText(int i) { return "value '" + std::to_string(i) + "'"; }

// Opens a store and writes the burst, sending each index down `ack` once its write returned.
// Runs in the forked child: it never returns to the test framework.
[[noreturn]] void WriteBurst(const fs::path& file, int count, int ack) {
  {
    auto store = PrefStore::OpenFile(file);
    // A store working in memory would acknowledge writes that never reach the file, so the child
    // gives up; the parent then sees a normal exit and fails.
    if (!store->Persistent()) _exit(3);
    for (int i = 0; i < count; ++i) {
      if (i % 2 == 0) {
        store->SetInt(BurstKey(i), BurstInt(i));
      } else {
        store->SetString(BurstKey(i), BurstText(i));
      }
      const int32_t index = i;
      // The index goes out only after the store call returned, so one that the parent reads stands
      // for a finished write. Four bytes are below PIPE_BUF, so the pipe takes them whole.
      if (write(ack, &index, sizeof index) != static_cast<ssize_t>(sizeof index)) _exit(2);
    }
  }
  // _exit ends the child without running exit handlers or flushing stdio buffers copied by fork;
  // the block above has closed the store first.
  _exit(0);
}

struct Child {
  pid_t pid = -1;
  ~Child() {
    // When an assertion returns early, this ends and reaps the writer. kill would take -1 or 0 as
    // a whole set of processes, so only a real pid is passed.
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

TEST_F(SqlitePrefsFile, EveryAcknowledgedWriteSurvivesSigkill) {
  constexpr int kBurst = 20000;
  constexpr int kKillAfter = 2000;
  { PrefStore::OpenFile(file_)->SetString("before", "kept"); }

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // A small pipe holds the child to at most ~1000 writes ahead of what the parent has read.
  fcntl(fds[1], F_SETPIPE_SZ, 4096);
  Child child;
  child.pid = fork();
  ASSERT_GE(child.pid, 0);
  if (child.pid == 0) {
    close(fds[0]);
    WriteBurst(file_, kBurst, fds[1]);
  }
  // The parent must close its own write end, or read would not report end of file after the
  // child's death.
  close(fds[1]);

  std::vector<int32_t> acks;
  std::string pending;
  bool killed = false;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t used = 0;
    // A read may end in the middle of an index: of 4094 bytes, 1023 whole ones are taken (4092
    // bytes) and the last 2 wait in pending for the next read.
    for (; used + sizeof(int32_t) <= pending.size(); used += sizeof(int32_t)) {
      int32_t index = 0;
      std::memcpy(&index, pending.data() + used, sizeof index);
      acks.push_back(index);
    }
    pending.erase(0, used);
    if (!killed && acks.size() >= kKillAfter) {
      // Reading goes on after the kill until the pipe is empty: indices already in it are
      // acknowledged writes too and must be checked.
      ASSERT_EQ(kill(child.pid, SIGKILL), 0);
      killed = true;
    }
  }
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
  // Already reaped; resetting keeps the destructor from signalling a pid that the system may have
  // reused.
  child.pid = -1;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the child ended by itself, status " << status;
  const int acknowledged = static_cast<int>(acks.size());
  ASSERT_GE(acknowledged, kKillAfter);
  ASSERT_LT(acknowledged, kBurst) << "killed in the middle of the burst";
  // Index i at place i shows that no acknowledgement was lost or reordered, so the count alone
  // tells which writes to expect.
  for (int i = 0; i < acknowledged; ++i) ASSERT_EQ(acks[static_cast<std::size_t>(i)], i);

  log_.Clear();
  auto store = PrefStore::OpenFile(file_);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0) << "the kill left a readable file";
  EXPECT_EQ(store->GetString("before"), "kept");
  int lost = 0;
  for (int i = 0; i < acknowledged; ++i) {
    // INT32_MIN is no value BurstInt gives for these indices, so a missing key cannot pass for a
    // kept one.
    const bool kept = i % 2 == 0 ? store->GetInt(BurstKey(i), INT32_MIN) == BurstInt(i)
                                 : store->GetString(BurstKey(i)) == BurstText(i);
    if (!kept && ++lost <= 5) ADD_FAILURE() << "acknowledged write " << i << " is missing";
  }
  EXPECT_EQ(lost, 0);
  // The write in flight at the kill may or may not have landed; nothing later can have.
  EXPECT_FALSE(store->HasKey(BurstKey(acknowledged + 1)));
  // The 2 leaves room for "before" and the one write that may have landed unacknowledged.
  EXPECT_LE(store->Size(), static_cast<std::size_t>(acknowledged) + 2);
}

}  // namespace
}  // namespace fp
