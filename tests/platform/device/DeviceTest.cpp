/*
 * Checks the device services, partly against the real host: a small script serves as link opener,
 * a ping goes to loopback and the machine's own memory figures are read. Work done outside the
 * engine takes real time, so those tests poll in bounded loops with short sleeps instead of only
 * counting frames. Vibration and toasts are checked on the current Device of a harness with an
 * empty scene loaded.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/device/Device.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// Kilobytes are divided by 1024 and the remainder is dropped: 8048576 / 1024 = 7859.94 gives 7859.
// Without a MemAvailable line MemFree stands in, so 1024 kB gives 1, and text without a known line
// gives 0.
TEST(MemoryInfoTest, ParsesMeminfoInMegabytes) {
  const auto m = MemoryInfo::Parse("MemTotal:        8048576 kB\nMemFree:  100 kB\nMemAvailable:    2097152 kB\n");
  EXPECT_EQ(m.totalMB, 7859);
  EXPECT_EQ(m.availableMB, 2048);
  EXPECT_EQ(MemoryInfo::Parse("MemTotal: 2048 kB\nMemFree: 1024 kB\n").availableMB, 1);
  EXPECT_EQ(MemoryInfo::Parse("garbage").totalMB, 0);
  EXPECT_GT(MemoryInfo::Read().totalMB, 0);
}

TEST(UrlOpenerTest, OnlyWebLinksWithoutSpacesOrControlsAreOpened) {
  const struct {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://play.example/store/apps/details?id=com.fruitpress", true},
      {"HTTP://example.org/privacy", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://a b", false},
      {"https://x\n--help", false},
      {"", false},
  };
  Harness h;
  for (const auto& c : cases) {
    UrlOpener opener;
    EXPECT_EQ(opener.Open(c.url), c.ok) << c.url;
  }
  // Each refusal logs one error, and six of the eight cases are refused.
  EXPECT_EQ(h.log().Count(LogLevel::Error, "Refused"), 6);
}

TEST(UrlOpenerTest, TheLinkReachesTheOpenerAsOneArgumentWithNoShell) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("fp-url-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto script = dir / "opener.sh";
  const auto out = dir / "args.txt";
  {
    // The inner scope closes the stream, so the script is fully written before it is started.
    // printf repeats its format for each argument, so the file holds the argument count, then each
    // argument, with a bar after each.
    std::ofstream s(script);
    s << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << "'\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  SpawnUrlOpener opener(script.string());
  const std::string url = "https://example.org/?q=$(touch%20pwned);id&x='y'";
  ASSERT_TRUE(opener.Open(url));
  std::string got;
  // A missing or still empty file leaves the string empty and the loop tries again, for about two
  // seconds at most.
  for (int i = 0; i < 200 && got.empty(); ++i) {  // the child writes asynchronously
    usleep(10000);
    std::ifstream in(out);
    std::getline(in, got);
  }
  EXPECT_EQ(got, "1|" + url + "|");
  for (int i = 0; i < 200 && opener.running() > 0; ++i) {  // the finished opener is collected
    usleep(10000);
    opener.Reap();
  }
  EXPECT_EQ(opener.running(), 0u);
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  std::filesystem::remove_all(dir);
}

TEST(DeviceTest, ServicesRecordRequestsAndToastsExpire) {
  Harness h;
  h.Register("S", [](Scene&) {});
  h.Load("S");
  Device& d = Device::current();
  d.vibration().Vibrate(50);
  d.vibration().Vibrate(0);
  d.vibration().VibrateDefault();
  // Vibrate(0) adds no request, so three calls leave two entries; the default pulse is recorded
  // with -1 as its length.
  ASSERT_EQ(d.vibration().requests().size(), 2u);
  EXPECT_EQ(d.vibration().requests()[0].milliseconds, 50);
  EXPECT_EQ(d.vibration().requests()[1].milliseconds, -1);

  d.ShowToast("Not Enough Coins", ToastLength::Short);
  EXPECT_EQ(d.toast().Visible(h.engine().time().realtimeSinceStartup), "Not Enough Coins");
  h.Step();
  GameObject* shown = h.Find("ToastCanvas");
  ASSERT_NE(shown, nullptr);  // drawn on screen, in the scene that outlives loads
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(h.Get<Text>("ToastCanvas/Toast/Label")->text, "Not Enough Coins");
  h.StepSeconds(2.1);
  EXPECT_EQ(d.toast().Visible(h.engine().time().realtimeSinceStartup), "");
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(h.log().Contains("toast: Not Enough Coins"));

  d.reachability().Override(NetworkReachability::NotReachable);
  EXPECT_EQ(d.reachability().Get(), NetworkReachability::NotReachable);
}

TEST(PingTest, LoopbackAnswersOrThePingFailsCleanly) {
  Harness h;
  h.Register("S", [](Scene&) {});
  h.Load("S");
  // A malformed address is finished at once with time -1, before any step.
  auto bad = Device::current().Ping("not-an-ip");
  EXPECT_TRUE(bad->isDone());
  EXPECT_EQ(bad->time, -1);

  auto p = Device::current().Ping("127.0.0.1", 1.0);
  for (int i = 0; i < 400 && !p->isDone(); ++i) {
    usleep(5000);
    h.Step();
  }
  ASSERT_TRUE(p->isDone());
  if (p->failed()) {
    // Sandboxes may forbid every ICMP socket; then the ping must say so, not hang.
    EXPECT_EQ(p->time, -1);
    EXPECT_FALSE(p->error().empty());
  } else {
    EXPECT_GE(p->time, 0);
  }
}

}  // namespace
}  // namespace fp::test
