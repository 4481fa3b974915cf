#include <gtest/gtest.h>

#include <sstream>

#include "app/SimulateCommand.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/TempDir.h"

namespace fp {
namespace {

// One perfect level from a fresh install, and the table that reports it; with a data folder
// the progress is saved there and the next run goes on from it.
TEST(SimulateCommandTest, PlaysLevelsAndPrintsTheTable) {
  Log::SetConsole(false);
  SimulateCommand::Options o;
  o.levels = 1;
  const SimulateCommand::Summary s = SimulateCommand::Run(o);
  EXPECT_FALSE(s.stalled);
  EXPECT_EQ(s.completed, 1);
  EXPECT_EQ(s.failed, 0);
  EXPECT_EQ(s.stars[2], 1);
  EXPECT_GE(s.coins, 150);
  EXPECT_GT(s.gameSeconds, 5);
  std::ostringstream out;
  SimulateCommand::Print(o, s, out);
  for (const char* row : {"levels completed        1", "levels failed           0", "stars 1 / 2 / 3         0 / 0 / 1",
                          "coins in total", "fruits unlocked         0", "game seconds per level", "wall time"}) {
    EXPECT_NE(out.str().find(row), std::string::npos) << row << "\n" << out.str();
  }

  test::TempDir dir;
  o.dataDir = dir.Path().string();
  SimulateCommand::Run(o);
  SimulateCommand::Run(o);
  EXPECT_EQ(PrefStore::OpenFile(dir.Path() / "prefs.db")->GetInt("LevelNum"), 3);
  Log::SetConsole(true);
}

}  // namespace
}  // namespace fp
