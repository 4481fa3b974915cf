#include "platform/sdl/WindowState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/engine/Log.h"

namespace fp::sdl {
namespace {

namespace fs = std::filesystem;

class WindowStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("fp_window_" + std::to_string(getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(WindowStateTest, WrittenAndReadBack) {
  const fs::path file = dir_ / "window.txt";
  EXPECT_FALSE(WindowState::Read(file));  // no file yet: nothing, and no warning needed
  const WindowState state{-40, 25, 720, 1280, true};
  ASSERT_TRUE(state.Write(file));
  EXPECT_EQ(WindowState::Read(file), state);
  EXPECT_FALSE(fs::exists(dir_ / "window.txt.tmp"));
}

TEST_F(WindowStateTest, DamagedFilesAreIgnoredWithAWarning) {
  const char* damaged[] = {
      "",
      "garbage",
      "x=1\ny=2\nwidth=300\nheight=400\n",                      // a field missing
      "x=1\ny=2\nwidth=300\nheight=400\nfullscreen=2\n",        // out of range
      "x=1\ny=2\nwidth=3\nheight=400\nfullscreen=0\n",          // too small to be a window
      "x=1\ny=2\nwidth=99999\nheight=400\nfullscreen=0\n",      // too big
      "x=1z\ny=2\nwidth=300\nheight=400\nfullscreen=0\n",       // not a number
      "x=99999999999\ny=2\nwidth=300\nheight=400\nfullscreen=0\n",
  };
  for (const char* text : damaged) {
    const fs::path file = dir_ / "window.txt";
    std::ofstream(file, std::ios::trunc) << text;
    LogCapture capture;
    EXPECT_FALSE(WindowState::Read(file)) << text;
    EXPECT_EQ(capture.Count(LogLevel::Warning, "damaged"), 1) << text;
  }
}

TEST(WindowStateScreens, RestoredOnlyWhereThePlayerCanReachIt) {
  const std::vector<ScreenRect> screens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    WindowState w;
    bool visible;
  } cases[] = {
      {{100, 100, 540, 960, false}, true},
      {{2000, 50, 540, 960, false}, true},     // on the second screen
      {{1800, 50, 540, 960, false}, true},     // across both
      {{-480, 100, 540, 960, false}, true},    // mostly off the left edge, a strip still shows
      {{-530, 100, 540, 960, false}, false},   // only 10 pixels on screen
      {{4000, 100, 540, 960, false}, false},   // where a screen used to be
      {{100, 1070, 540, 960, false}, false},   // below the first screen
      {{100, -2000, 540, 960, false}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.w.OnAnyScreen(screens), c.visible) << c.w.x << "," << c.w.y;
  }
  EXPECT_FALSE((WindowState{0, 0, 540, 960, false}.OnAnyScreen({})));
}

}  // namespace
}  // namespace fp::sdl
