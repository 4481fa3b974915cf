// Preference files on a disk that fails: the fault VFS makes the Nth write, sync, truncate or
// shared-memory mapping fail, once or until healed, at every N a store session reaches.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/prefs/FaultVfs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefTransaction.h"
#include "platform/prefs/TempDir.h"

namespace fp {
namespace {

namespace fs = std::filesystem;
using test::FaultOp;
using test::FaultVfs;
using Ints = std::map<std::string, int>;

// The int entries of a file as another program sees it, bypassing the faults.
std::optional<Ints> ReadInts(const fs::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, FaultVfs::SystemName()) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return std::nullopt;
  }
  Ints ints;
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE type = 0", -1, &statement,
                              nullptr);
  while (rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
    ints[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
        sqlite3_column_int(statement, 1);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  if (rc != SQLITE_OK) return std::nullopt;
  return ints;
}

bool AnythingMovedAside(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  }
  return false;
}

const Ints kSaved = {{"Coins", 500}, {"LevelNum", 7}};
// One player action: a fruit bought with coins and the fruit count moved on.
const Ints kAfterPurchase = {{"Coins", 400}, {"DumCount", 2}, {"Fruit3", 1}, {"LevelNum", 7}};
const Ints kAfterNextChange = {{"Coins", 400}, {"DumCount", 2}, {"Fruit3", 1}, {"LevelNum", 8}};

struct FaultCase {
  const char* name;
  FaultOp op;
  int error;
  bool lasting;  // the disk stays bad until healed (full, or failing), else one call fails
  PrefsSync sync;
};

const FaultCase kFaultCases[] = {
    {"WriteIoErrorOnce", FaultOp::Write, SQLITE_IOERR_WRITE, false, PrefsSync::Normal},
    {"WriteIoErrorUntilHealed", FaultOp::Write, SQLITE_IOERR_WRITE, true, PrefsSync::Normal},
    {"DiskFull", FaultOp::Write, SQLITE_FULL, true, PrefsSync::Normal},
    {"SyncFailsOnce", FaultOp::Sync, SQLITE_IOERR_FSYNC, false, PrefsSync::Full},
    {"SyncFailsUntilHealed", FaultOp::Sync, SQLITE_IOERR_FSYNC, true, PrefsSync::Full},
    {"SharedMemoryFullOnce", FaultOp::ShmMap, SQLITE_IOERR_SHMSIZE, false, PrefsSync::Normal},
    {"SharedMemoryFullUntilHealed", FaultOp::ShmMap, SQLITE_IOERR_SHMSIZE, true,
     PrefsSync::Normal},
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class PrefsOnAFailingDisk : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override { Log::SetConsole(false); }

  test::TempDir dir_;
  FaultVfs vfs_;
  LogCapture log_;
};

// A session from the start of the game to its end with the fault at call N, for every N the
// session reaches: the save is read, the purchase lands whole or not at all, and once the disk
// works again the next change writes everything through. Nothing is ever moved aside.
TEST_P(PrefsOnAFailingDisk, ASaveSurvivesAndActionsLandWhole) {
  const FaultCase& c = GetParam();
  int faultsMade = 0;
  for (int n = 1; n <= 400; ++n) {
    SCOPED_TRACE("fault at call " + std::to_string(n));
    const fs::path file = dir_ / ("prefs-" + std::to_string(n) + ".db");
    {
      auto store = PrefStore::OpenFile(file, c.sync);
      for (const auto& [key, value] : kSaved) store->SetInt(key, value);
    }
    ASSERT_EQ(ReadInts(file), kSaved);
    log_.Clear();

    vfs_.Arm(c.op, n, c.error, c.lasting);
    {
      auto store = PrefStore::OpenFile(file, c.sync);
      EXPECT_EQ(store->GetInt("Coins"), 500);
      EXPECT_EQ(store->GetInt("LevelNum"), 7);
      {
        PrefTransaction purchase(*store);
        store->SetInt("Coins", store->GetInt("Coins") - 100);
        store->SetInt("Fruit3", 1);
        store->SetInt("DumCount", 2);
        EXPECT_EQ(store->GetInt("Coins"), 400);
      }
      const std::optional<Ints> during = ReadInts(file);
      EXPECT_TRUE(during == kSaved || during == kAfterPurchase)
          << "the purchase tore: " << testing::PrintToString(during);
      EXPECT_LE(log_.Count(LogLevel::Error), 1) << "one clear error, not one per write";

      vfs_.Heal();
      store->SetInt("LevelNum", 8);
      EXPECT_EQ(store->Unsaved(), 0U);
      EXPECT_EQ(ReadInts(file), kAfterNextChange) << "once the disk works all is written through";
      EXPECT_EQ(store->GetInt("Coins"), 400);
    }
    EXPECT_EQ(ReadInts(file), kAfterNextChange);
    EXPECT_FALSE(AnythingMovedAside(dir_.Path()));
    EXPECT_EQ(log_.Count(LogLevel::Error, "moved"), 0);
    faultsMade += vfs_.Failures() > 0 ? 1 : 0;
    if (vfs_.Failures() == 0) break;  // N is past the session's last call
    if (HasFailure()) break;
  }
  EXPECT_GT(faultsMade, 0) << "the session never reached the fault";
}

INSTANTIATE_TEST_SUITE_P(Faults, PrefsOnAFailingDisk, ::testing::ValuesIn(kFaultCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace fp
