/*
 * Runs the prefs command in-process on a preference file in a temporary folder and checks its
 * status and both output texts. Listing must leave the file alone, whether it is absent, damaged
 * or held open by a game, while setting a value opens the store for writing and may move a damaged
 * file aside.
 */
#include "app/PrefsCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/TempDir.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

struct Output {
  int status;
  std::string out, err;
};

// Goes through the real command-line parser; if that refuses the arguments, the test fails and the
// status is -1.
Output RunPrefs(const std::vector<std::string>& args, const fs::path& file) {
  std::string error;
  const auto cmd = CommandLine::Parse(args, error);
  EXPECT_TRUE(cmd) << error;
  std::ostringstream out, err;
  const int status = cmd ? PrefsCommand::Run(*cmd, file, out, err) : -1;
  return {status, out.str(), err.str()};
}

class PrefsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsole(false); }
  test::TempDir dir_;
  // Declared after dir_, because members are initialised in order and this path is built from it.
  // The file itself is not created here.
  fs::path file_ = dir_ / "prefs.db";
  LogCapture log_;
};

TEST_F(PrefsCommandTest, EveryLineReadsBackToOneEntry) {
  {
    auto store = PrefStore::OpenFile(file_);
    store->SetString("Name", "two\nlines\tand\rmore");
    store->SetString("a=b", "c=d");
    store->SetString("back\\slash", "\\n");
    // The explicit lengths 7 and 3 set the byte counts; without one, the key would stop at its
    // NUL.
    store->SetString(std::string("nul\0key", 7), std::string("\x01\x1f\x7f", 3));
    store->SetString("Fruit", "Kiwi ü");
    store->SetInt("Coins", -12);
  }
  const Output o = RunPrefs({"prefs"}, file_);
  EXPECT_EQ(o.status, 0) << o.err;
  // Entries come in byte order, capitals first. An equals sign is escaped in the key alone, so the
  // first bare one splits the line; a doubled backslash keeps a literal \n apart from a newline.
  EXPECT_EQ(o.out,
            "Coins=-12\n"
            "Fruit=Kiwi ü\n"
            "Name=two\\nlines\\tand\\rmore\n"
            "a\\=b=c=d\n"
            "back\\\\slash=\\\\n\n"
            "nul\\x00key=\\x01\\x1f\\x7f\n");
}

TEST_F(PrefsCommandTest, ListingOnlyReads) {
  // No file: nothing listed and nothing created.
  Output o = RunPrefs({"prefs"}, file_);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "");
  EXPECT_FALSE(fs::exists(file_));

  // A damaged file is reported on standard error and left where it is.
  std::ofstream(file_, std::ios::binary) << std::string(4096, '\x5a');
  o = RunPrefs({"prefs"}, file_);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("is damaged"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("left as it is"), std::string::npos) << o.err;
  EXPECT_TRUE(fs::exists(file_));
  // A file moved aside would carry this mark in its name.
  for (const auto& entry : fs::directory_iterator(dir_.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
  }

  // Setting a value opens the store as the game does: the damaged file goes aside, said so.
  o = RunPrefs({"prefs", "set", "Coins", "5"}, file_);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(log_.Count(LogLevel::Error, "moved it to"), 1);
  EXPECT_EQ(RunPrefs({"prefs"}, file_).out, "Coins=5\n");
}

TEST_F(PrefsCommandTest, ListingSeesWhatARunningGameHasSaved) {
  auto game = PrefStore::OpenFile(file_);
  game->SetInt("LevelNum", 4);
  EXPECT_EQ(RunPrefs({"prefs"}, file_).out, "LevelNum=4\n");
  // The game's store stays open, so the second listing must read the new value.
  game->SetInt("LevelNum", 5);
  EXPECT_EQ(RunPrefs({"prefs"}, file_).out, "LevelNum=5\n");
}

}  // namespace
}  // namespace fp
