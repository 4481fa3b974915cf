/*
 * Checks LogFile against real files in a temporary folder. While a LogFile exists, lines sent
 * through the static Log calls land in its file, and the tests read them back as text. Older files
 * carry a number, with .1 the most recent. Log's switches are shared by the whole process, so the
 * fixture sets and resets them around the tests.
 */
#include "platform/engine/LogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/engine/Log.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, as nothing is read from it.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name give each test a folder of its own, so parallel runs don't disturb
    // each other.
    dir_ = fs::temp_directory_path() / ("fp_logfile_" + std::to_string(getpid()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    Log::SetConsole(false);
  }
  void TearDown() override {
    // One test turns logging off; without this the next ones would inherit that.
    Log::SetEnabled(true);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(LogFileTest, WritesWhatTheConsoleWouldAndErrorsReachTheDiskAtOnce) {
  // Neither dir_ nor "sub" exists yet, so opening the log has to create both.
  const fs::path path = dir_ / "sub" / "game.log";
  LogFile file(path);
  ASSERT_TRUE(file.Ok());
  Log::Info("first line");
  Log::SetEnabled(false);
  Log::Warning("hidden warning");
  Log::Error("broken thing");  // errors pass the switch, and are flushed without closing
  const std::string text = Slurp(path);
  EXPECT_NE(text.find("[info] first line\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("hidden warning"), std::string::npos) << text;
  EXPECT_NE(text.find("[error] broken thing\n"), std::string::npos) << text;
}

TEST_F(LogFileTest, EachRunStartsAFreshFileAndKeepsTheLastOnes) {
  const fs::path path = dir_ / "game.log";
  for (const char* run : {"run one", "run two", "run three", "run four"}) {
    // Each pass closes its file at the end of the loop body, like a separate run. With two old
    // files kept, run four leaves three in .1 and two in .2, and run one drops out.
    LogFile file(path, LogFile::kDefaultMaxBytes, 2);
    Log::Error(run);
  }
  EXPECT_NE(Slurp(path).find("run four"), std::string::npos);
  EXPECT_NE(Slurp(dir_ / "game.log.1").find("run three"), std::string::npos);
  EXPECT_NE(Slurp(dir_ / "game.log.2").find("run two"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "game.log.3"));
}

TEST_F(LogFileTest, RotatesAtItsSizeCapAndStopsWritingWhenGone) {
  const fs::path path = dir_ / "game.log";
  {
    LogFile file(path, 200, 1);
    // The texts alone come to 770 bytes against a cap of 200, so the file rotates several times
    // while one old file is kept.
    for (int i = 0; i < 20; ++i) Log::Error("message number " + std::to_string(i) + " padded to some length");
  }
  EXPECT_LE(fs::file_size(path), 200u);
  EXPECT_LE(fs::file_size(dir_ / "game.log.1"), 200u);
  EXPECT_NE(Slurp(path).find("message number 19"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "game.log.2"));
  Log::Error("after the file closed");
  EXPECT_EQ(Slurp(path).find("after the file closed"), std::string::npos);
}

TEST_F(LogFileTest, AnUnwritablePlaceIsReportedAndSurvived) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "plain") << "x";
  // The capture must exist before the LogFile, which reports its failure while being constructed.
  LogCapture capture;
  LogFile file(dir_ / "plain" / "game.log");  // a file stands where the folder should be
  EXPECT_FALSE(file.Ok());
  EXPECT_TRUE(capture.Contains("no log file"));
  Log::Error("still fine");
}

}  // namespace
}  // namespace fp
