/*
 * Checks how the device's available memory sets two static ad flags. Tests either pass a figure in
 * megabytes straight to CheckRamStatus or write a fake memory info file, point the device at it
 * and let MyStart read it. The flags and the text in InfoRam are static and outlive a test, so the
 * fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "flow/raminfo.h"
#include "platform/device/Device.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

class RaminfoTest : public ::testing::Test {
 public:
  void SetUp() override {
    h.engine().MakeCurrent();
    raminfo::ADs_Init = true;
    raminfo::onlyAdmob = false;
    raminfo::InfoRam.clear();
  }
  void TearDown() override {
    SetUp();
    std::filesystem::remove(file);
  }
  void Meminfo(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // anything reads it.
    std::ofstream(file) << text;
    h.engine().System<Device>().memInfoPath = file.string();
  }
  Harness h;
  // The test's name is part of the file name, so different tests do not overwrite each other's
  // file.
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("fp-meminfo-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// The classes at their edges; below 350 MB the second-network flag keeps what it was.
TEST_F(RaminfoTest, MemoryClassesAtTheirEdges) {
  const struct {
    int megabytes;
    bool onlyAdmobBefore;
    bool ads, onlyAdmob;
  } cases[] = {{349, false, false, false}, {349, true, false, true}, {350, false, true, true},
               {799, false, true, true},   {800, true, true, false}, {4096, true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.megabytes);
    // Set before every case, so that the result does not depend on the case before it.
    raminfo::ADs_Init = true;
    raminfo::onlyAdmob = c.onlyAdmobBefore;
    raminfo::CheckRamStatus(c.megabytes);
    EXPECT_EQ(raminfo::ADs_Init, c.ads);
    EXPECT_EQ(raminfo::onlyAdmob, c.onlyAdmob);
  }
}

// The available figure in kilobytes, divided down with integer division: 358399 kB is 349 MB.
TEST_F(RaminfoTest, MyStartClassifiesTheDevicesAvailableMemory) {
  // MemFree would give 97 MB, so the expected 349 also shows which figure is used.
  Meminfo("MemTotal:        3900000 kB\nMemFree:          100000 kB\nMemAvailable:     358399 kB\n");
  raminfo::MyStart();
  EXPECT_EQ(raminfo::InfoRam, "349");
  EXPECT_FALSE(raminfo::ADs_Init);
  // 350 times 1024 is 358400, the smallest figure that reaches the next class. The flags are not
  // reset in between, so this call itself must turn ADs_Init back on.
  Meminfo("MemTotal:        3900000 kB\nMemAvailable:     358400 kB\n");
  raminfo::MyStart();
  EXPECT_EQ(raminfo::InfoRam, "350");
  EXPECT_TRUE(raminfo::ADs_Init);
  EXPECT_TRUE(raminfo::onlyAdmob);
}

TEST_F(RaminfoTest, MissingFiguresAreLoggedAndChangeNothing) {
  // Set away from its default, so that a failed read which resets the flag would show.
  raminfo::onlyAdmob = true;
  for (const char* text : {"MemTotal: 3900000 kB\n", "garbage"}) {
    Meminfo(text);
    raminfo::MyStart();
  }
  h.engine().System<Device>().memInfoPath = (file.string() + ".absent");
  raminfo::MyStart();
  // One error for each failure: no available figure, no readable line at all, and no file.
  EXPECT_EQ(h.log().Count(LogLevel::Error, "Could not get Memory Info"), 3);
  EXPECT_TRUE(raminfo::ADs_Init);
  EXPECT_TRUE(raminfo::onlyAdmob);
  EXPECT_EQ(raminfo::InfoRam, "");
}

}  // namespace
}  // namespace fp::test
