// The first-run grant on a disk that fails one write: the starter fruits, glass and decoration
// counts and the "FirstTime" flag land together or not at all, wherever the failure falls.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "core/NameKey.h"
#include "level/MainController.h"
#include "platform/prefs/FaultVfs.h"
#include "platform/prefs/TempDir.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

using Ints = std::map<std::string, int>;

Ints ReadInts(const std::filesystem::path& file) {
  Ints ints;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, FaultVfs::SystemName());
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE type = 0", -1, &statement,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      ints[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
          sqlite3_column_int(statement, 1);
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return ints;
}

// Boots the game once on a fresh file, as a first start does; returns the starter fruit keys.
std::vector<std::string> FirstStart(const std::filesystem::path& file) {
  HarnessOptions options;
  options.prefs = PrefStore::OpenFile(file);
  PlaySession play(std::move(options));
  play.Boot();
  std::vector<std::string> starters;
  const MainController* mc = MainController::_Instance.get();
  for (std::size_t i = 0; mc != nullptr && i < 4 && i < mc->HandFruits.size(); ++i) {
    starters.push_back(NameKey::Of(*mc->HandFruits[i]));
  }
  return starters;
}

TEST(FirstRunGrant, LandsWholeWhereverOneWriteFails) {
  TempDir dir;
  FaultVfs vfs;
  const std::vector<std::string> starters = FirstStart(dir / "reference.db");
  ASSERT_EQ(starters.size(), 4U);
  int grantsStored = 0;
  for (int n = 1; n <= 200; ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " fails");
    const auto file = dir / ("prefs-" + std::to_string(n) + ".db");
    vfs.Arm(FaultOp::Write, n, SQLITE_IOERR_WRITE);
    FirstStart(file);
    const Ints saved = ReadInts(file);
    if (saved.count("FirstTime") != 0 && saved.at("FirstTime") == 1) {
      ++grantsStored;
      for (const std::string& fruit : starters) {
        EXPECT_EQ(saved.count(fruit) != 0 ? saved.at(fruit) : 0, 1) << fruit << " stayed locked";
      }
      EXPECT_EQ(saved.count("GlassPref") != 0 ? saved.at("GlassPref") : 0, 3);
      EXPECT_EQ(saved.count("DecoItemPref") != 0 ? saved.at("DecoItemPref") : 0, 3);
    }
    if (vfs.Failures() == 0 || HasFailure()) break;
  }
  EXPECT_GT(grantsStored, 0);
}

}  // namespace
}  // namespace fp::test
