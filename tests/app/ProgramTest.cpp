// The fruitpress program itself, started as a user starts it: exit status and standard error
// for bad input, and a stop signal sent while it is still starting.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/TempDir.h"

extern char** environ;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FP_HAS_ASAN 1
#endif
#endif
#ifndef FP_HAS_ASAN
#define FP_HAS_ASAN 0
#endif

namespace fp {
namespace {

namespace fs = std::filesystem;

struct Child {
  pid_t pid = -1;
  fs::path errFile;
  fs::path outFile;  // empty: standard output was thrown away
};

// Starts the program with its standard error in `errFile` (and its standard output in
// `outFile`, if given) and at most 1 GiB of address space (so a runaway read fails at once
// instead of filling the machine).
Child Start(const std::vector<std::string>& args, const fs::path& errFile, const fs::path& outFile = {}) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_RDWR);
    const int out = outFile.empty() ? null : open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, 0);
    dup2(out, 1);
    dup2(err, 2);
#if !defined(__SANITIZE_ADDRESS__) && !FP_HAS_ASAN
    // AddressSanitizer reserves terabytes of shadow address space, so the cap is left off there.
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t{1} << 30;
    setrlimit(RLIMIT_AS, &limit);
#endif
    std::vector<char*> argv{const_cast<char*>(FP_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(FP_PROGRAM, argv.data());
    _exit(127);
  }
  return {pid, errFile, outFile};
}

struct Ended {
  bool exited = false;
  int status = -1;  // the exit status, or the signal that ended it
  std::string err;
  std::string out;
};

std::string Contents(const fs::path& file) {
  if (file.empty()) return {};
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Ended Wait(const Child& run) {
  int raw = 0;
  waitpid(run.pid, &raw, 0);
  return {WIFEXITED(raw), WIFEXITED(raw) ? WEXITSTATUS(raw) : WTERMSIG(raw), Contents(run.errFile),
          Contents(run.outFile)};
}

class ProgramTest : public ::testing::Test {
 protected:
  Ended RunToEnd(const std::vector<std::string>& args) {
    return Wait(Start(args, dir_ / "stderr.txt", dir_ / "stdout.txt"));
  }
  test::TempDir dir_;
};

TEST_F(ProgramTest, BadInputIsRefusedWithStatusTwoAndSaysWhy) {
  std::ofstream(dir_ / "a-file") << "not a folder";
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--headless", "--frames", "1", "--data-dir", ""}, "--data-dir needs a folder name"},
      {{"prefs", "--data-dir", ""}, "--data-dir needs a folder name"},
      {{"--headless", "--frames", "1", "--data-dir", (dir_ / "a-file").string()}, "cannot use data folder"},
      {{"--headless", "--data-dir", (dir_ / "d").string(), "--script", "/dev/zero"}, "larger than 16 MiB"},
      {{"--headless", "--data-dir", (dir_ / "d").string(), "--script", (dir_ / "none.txt").string()},
       "cannot read"},
      {{"--headless", "--screenshot", (dir_ / "x.png").string(), "--at", "nan"}, "--at needs a time"},
      {{"--headless", "--wat"}, "fruitpress: unknown option --wat"},
      {{"simulate", "--levels", "1", "--skill", "inf"}, "fruitpress simulate: --skill needs a chance from 0 to 1"},
  };
  for (const auto& c : cases) {
    const Ended e = RunToEnd(c.args);
    EXPECT_TRUE(e.exited) << c.error << ": ended by signal " << e.status;
    EXPECT_EQ(e.status, 2) << c.error << "\n" << e.err;
    EXPECT_NE(e.err.find(c.error), std::string::npos) << e.err;
  }
}

// Help and the version go to standard output with status 0; a command runs as its own.
TEST_F(ProgramTest, HelpVersionAndCommands) {
  const struct {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"--version"}, "fruitpress " FP_EXPECTED_VERSION "\n"},
      {{"--help"}, "usage: fruitpress [--headless]"},
      {{"simulate", "--help"}, "usage: fruitpress simulate --levels N"},
      {{"simulate", "--levels", "1"}, "fruitpress simulate: 1 levels, skill 1, seed 1\n"},
      {{"prefs", "--data-dir", (dir_ / "d").string()}, ""},
  };
  for (const auto& c : cases) {
    const Ended e = RunToEnd(c.args);
    EXPECT_TRUE(e.exited) << c.args[0];
    EXPECT_EQ(e.status, 0) << c.args[0] << "\n" << e.err;
    EXPECT_EQ(e.out.rfind(c.out, 0), 0u) << e.out;
  }
}

TEST_F(ProgramTest, AnEmptyScriptIsAnEmptyPlay) {
  std::ofstream(dir_ / "empty.txt");
  const Ended e = RunToEnd({"--headless", "--quiet", "--data-dir", (dir_ / "d").string(), "--script",
                            (dir_ / "empty.txt").string()});
  EXPECT_TRUE(e.exited);
  EXPECT_EQ(e.status, 0) << e.err;
}

// The program is held at its start by a lock on its preference file; a SIGTERM sent then
// must stop it in order (status 0), not end it by the signal's default action.
TEST_F(ProgramTest, AStopSignalDuringTheStartEndsTheRunInOrder) {
  const fs::path data = dir_ / "d";
  fs::create_directories(data);
  sqlite3* lock = nullptr;
  ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &lock), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(lock, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  const Child run = Start({"--headless", "--frames", "100000", "--data-dir", data.string()}, dir_ / "stderr.txt");
  // Wait until it has the preference file open, that is, until it is inside main.
  bool opened = false;
  for (int i = 0; i < 2000 && !opened; ++i) {
    std::error_code ec;
    // Until exec the child is a copy of this test, with its files.
    if (fs::read_symlink("/proc/" + std::to_string(run.pid) + "/exe", ec) != fs::path(FP_PROGRAM)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(run.pid) + "/fd", ec)) {
      opened = opened || fs::read_symlink(fd.path(), ec) == data / "prefs.db";
    }
    if (!opened) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(opened);
  kill(run.pid, SIGTERM);
  sqlite3_exec(lock, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(lock);
  const Ended e = Wait(run);
  EXPECT_TRUE(e.exited) << "ended by signal " << e.status << "\n" << e.err;
  EXPECT_EQ(e.status, 0) << e.err;
}

// A window (SDL's dummy video driver) sent SIGUSR1 logs its frame counts and goes on; a
// SIGTERM then ends it in order.
TEST_F(ProgramTest, AReportSignalLogsTheWindowsFrameCountsAndTheRunGoesOn) {
  const fs::path data = dir_ / "d";
  fs::create_directories(data);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const Child run = Start({"--data-dir", data.string()}, dir_ / "stderr.txt");
  unsetenv("SDL_VIDEODRIVER");
  const auto logged = [&](const char* mark) {
    for (int i = 0; i < 4000; ++i) {  // a generous wait for a loaded machine; it ends on the line
      if (Contents(dir_ / "stderr.txt").find(mark) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  };
  ASSERT_TRUE(logged("first frame of scene \"Splash\" shown"));
  kill(run.pid, SIGUSR1);
  EXPECT_TRUE(logged("frames at "));
  kill(run.pid, SIGTERM);
  const Ended e = Wait(run);
  EXPECT_TRUE(e.exited) << "ended by signal " << e.status << "\n" << e.err;
  EXPECT_EQ(e.status, 0) << e.err;
  const std::size_t at = e.err.find("frames at ");
  ASSERT_NE(at, std::string::npos);
  long presented = -1, drawn = -1, unchanged = -1;
  ASSERT_EQ(std::sscanf(e.err.c_str() + e.err.find("): ", at) + 3, "%ld presented, %ld drawn, %ld unchanged", &presented, &drawn,
                        &unchanged),
            3)
      << e.err.substr(at, 120);
  EXPECT_GE(presented, 1);
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, presented) << "every frame drawn was presented";
}

}  // namespace
}  // namespace fp
