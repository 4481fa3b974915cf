// The ad start-up on the game's own first scene: the consent panel's gate, the memory
// classes and remote settings choosing the networks, the wait for a network, and the facade's
// start with its remote ad settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ads/AdsInitilizer.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/PrivacyPanel_Tq.h"
#include "platform/device/Device.h"
#include "platform/sdk/RemoteSettings.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// The tests tell which network was started by counting these log texts, so they must match what
// the start-up code logs word for word.
constexpr const char* kMediation = "ads: starting the mediation network";
constexpr const char* kSecond = "ads: starting the second network";

class AdStartUpTest : public ::testing::Test {
 protected:
  // Sets up the conditions under which both networks may start: online, no remote settings and
  // plenty of memory. A test changes the one it is about before it calls Launch.
  void SetUp() override {
    SceneCatalog::RegisterAll(h.engine().scenes());
    device().reachability().Override(NetworkReachability::ReachableViaLocalAreaNetwork);
    h.engine().System<RemoteSettings>().LoadText("{}", "test");
    Memory(4000, 2000);
  }
  void TearDown() override { std::filesystem::remove(memFile); }
  Device& device() { return h.engine().System<Device>(); }
  // Writes a file in the layout of /proc/meminfo and points the device at it. The sizes are
  // converted to kB, so Memory(4000, 2000) writes a MemTotal of 4096000 kB and a MemAvailable of
  // 2048000 kB.
  void Memory(int totalMB, int availableMB) {
    std::ofstream(memFile) << "MemTotal: " << totalMB * 1024 << " kB\nMemAvailable: " << availableMB * 1024 << " kB\n";
    device().memInfoPath = memFile.string();
  }
  void Launch() {
    h.Load(SceneCatalog::kSplash);
    h.Step();
  }
  int Started(const char* which) { return h.log().Count(LogLevel::Info, which); }

  Harness h;
  // The process id and the test's name keep tests that run side by side from overwriting each
  // other's file. The name can be read here because gtest constructs the fixture while its test is
  // the current one.
  std::filesystem::path memFile = std::filesystem::temp_directory_path() /
                                  ("fp-meminfo-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(AdStartUpTest, TheFirstLaunchShowsTheConsentPanelAndStartsNoNetworkUntilAccepted) {
  Launch();
  ASSERT_NE(PrivacyPanel_Tq::instance.get(), nullptr);
  EXPECT_TRUE(PrivacyPanel_Tq::instance->showing());
  EXPECT_TRUE(AdsInitilizer::PersonlizedAds);
  h.StepSeconds(5);  // the splash hands over to the game behind the panel
  EXPECT_TRUE(PrivacyPanel_Tq::instance->showing());
  EXPECT_EQ(Started(kMediation) + Started(kSecond), 0);

  EXPECT_TRUE(h.Click("PrivacyCanvas/PPPanel/Card/PolicyBtn"));
  EXPECT_EQ(device().urlOpener().opened().back(), AssignAdIds_Tq::instance->privacypolicy);
  EXPECT_TRUE(h.Click("PrivacyCanvas/PPPanel/Card/AcceptBtn"));
  EXPECT_FALSE(PrivacyPanel_Tq::instance->showing());
  EXPECT_EQ(h.prefs().GetInt("PrivacyPolicy", 0), 1);
  EXPECT_FALSE(AdsInitilizer::PersonlizedAds) << "cleared before the networks start";
  // The networks start one second after the acceptance: nothing has started at 0.9 s, and both
  // have at 1.1 s.
  h.StepSeconds(0.9);
  EXPECT_EQ(Started(kMediation), 0);
  h.StepSeconds(0.2);
  EXPECT_EQ(Started(kMediation), 1);
  EXPECT_EQ(Started(kSecond), 1);
}

TEST_F(AdStartUpTest, ALaterLaunchStartsBothNetworksASecondAfterTheSceneLoads) {
  h.prefs().SetInt("PrivacyPolicy", 1);
  Launch();
  EXPECT_FALSE(PrivacyPanel_Tq::instance->showing());
  h.StepSeconds(1.1);
  EXPECT_EQ(Started(kMediation), 1);
  EXPECT_EQ(Started(kSecond), 1);
}

TEST_F(AdStartUpTest, MemoryAndRemoteSettingsChooseTheNetworks) {
  struct Case {
    const char* what;
    int totalMB, availableMB;
    const char* remote;
    int mediation, second;
  };
  // With the memory class in force, 300 MB available starts neither network, 500 MB only the
  // second and 2000 MB both. Either RamAvailability text used here switches the class off, and
  // then only the low-end flag holds the mediation network back. The flag is set in every case but
  // does not last on a 4000 MB device, so the last case starts both.
  const Case cases[] = {
      {"plenty", 4000, 2000, "{}", 1, 1},
      {"300 MB available", 4000, 300, "{}", 0, 0},
      {"500 MB available", 4000, 500, "{}", 0, 1},
      {"memory class off, low-end set", 2000, 300, R"({"RamAvailability": "false"})", 0, 1},
      {"memory class off, not low-end", 4000, 300, R"({"RamAvailability": "True"})", 1, 1},
  };
  for (const Case& c : cases) {
    // A harness per case keeps the log counts and preferences of one case out of the next.
    Harness run;
    SceneCatalog::RegisterAll(run.engine().scenes());
    Device& d = run.engine().System<Device>();
    d.reachability().Override(NetworkReachability::ReachableViaLocalAreaNetwork);
    std::ofstream(memFile) << "MemTotal: " << c.totalMB * 1024 << " kB\nMemAvailable: " << c.availableMB * 1024 << " kB\n";
    d.memInfoPath = memFile.string();
    run.engine().System<RemoteSettings>().LoadText(c.remote, "test");
    run.prefs().SetInt("PrivacyPolicy", 1);
    run.Load(SceneCatalog::kSplash);
    // Set between the load and the first step, because the facade's start then decides whether the
    // device's total memory lets the flag stand.
    AssignAdIds_Tq::instance->SetLowEndDevices = true;
    run.StepSeconds(1.5);
    EXPECT_EQ(run.log().Count(LogLevel::Info, kMediation), c.mediation) << c.what;
    EXPECT_EQ(run.log().Count(LogLevel::Info, kSecond), c.second) << c.what;
  }
}

TEST_F(AdStartUpTest, ALaunchWithoutANetworkStartsTheNetworksWithin30SecondsOfOne) {
  h.prefs().SetInt("PrivacyPolicy", 1);
  device().reachability().Override(NetworkReachability::NotReachable);
  // Quarter-second frames bring the 100 seconds without a network down to 400 steps.
  h.SetFrameTime(0.25);
  Launch();
  h.StepSeconds(100);
  EXPECT_EQ(Started(kMediation) + Started(kSecond), 0);
  device().reachability().Override(NetworkReachability::ReachableViaCarrierDataNetwork);
  // The network is looked for again every 30 seconds, so one whole interval and two frames more
  // are enough wherever in the interval the connection came back.
  h.StepSeconds(30.5);
  EXPECT_EQ(Started(kMediation), 1);
  EXPECT_EQ(Started(kSecond), 1);
}

// The facade's start alone, on a small first scene.
class FacadeStartTest : public AdStartUpTest {
 protected:
  // The flag and the ids are set while the scene is built, so they are in place when the facade
  // starts on the first step.
  void LaunchFacade(bool lowEnd) {
    h.Register("First", [lowEnd](Scene& s) {
      AssignAdIds_Tq& f = s.CreateObject("AdsManager").AddComponent<AssignAdIds_Tq>();
      f.SetLowEndDevices = lowEnd;
      f.LovinID = "scene-key";
      f.admobBanner = "scene-banner";
    });
    h.Load("First");
    h.Step();
  }
  int Retention() {
    int n = 0;
    for (const auto& r : h.analytics().Of(AnalyticsSinkKind::Engine)) n += r.name == "Self Retention";
    return n;
  }
};

TEST_F(FacadeStartTest, TheRemoteUpdateWritesAllSixPreferencesOnlyWhenTheCounterGrew) {
  h.engine().System<RemoteSettings>().LoadText(
      R"({"updateCounter": 3, "show_banner": 0, "banner_type": 1, "Show_Tq": 5, "admobBanner": "remote-banner", "LovinID": "remote-key"})",
      "test");
  h.prefs().SetInt("updateCounter", 3);
  LaunchFacade(false);
  EXPECT_EQ(AssignAdIds_Tq::_lovinid, "scene-key");
  EXPECT_EQ(AssignAdIds_Tq::instance->rates_us,
            "https://play.google.com/store/apps/details?id=" + device().applicationIdentifier);
  // The timed update comes after three seconds, so by now it has been passed over: the remote
  // counter of 3 is not above the stored 3, and no key was written.
  h.StepSeconds(4);
  EXPECT_FALSE(h.prefs().HasKey("LovinID"));
  EXPECT_FALSE(h.prefs().HasKey("show_banner"));

  // A stored 2 is below the remote 3, so the update now goes through. It is called by hand because
  // the timed one has already gone by.
  h.prefs().SetInt("updateCounter", 2);
  h.StepSeconds(0.1);
  AssignAdIds_Tq::instance->UpdateAdIds();
  EXPECT_EQ(h.prefs().GetInt("updateCounter"), 3);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(h.prefs().GetInt("show_banner", -1), 0);
  EXPECT_EQ(h.prefs().GetInt("banner_type"), 1);
  EXPECT_EQ(h.prefs().GetInt("Show_Tq"), 5);
  EXPECT_EQ(h.prefs().GetString("admobBanner"), "remote-banner");
  EXPECT_EQ(h.prefs().GetString("LovinID"), "remote-key");
  EXPECT_EQ(AssignAdIds_Tq::_lovinid, "scene-key") << "the new key is for the next launch";
}

TEST_F(FacadeStartTest, TheUpdateComesThreeSecondsAfterTheStartAndKeepsAbsentKeysAtTheSceneValues) {
  h.engine().System<RemoteSettings>().LoadText(R"({"updateCounter": 1})", "test");
  LaunchFacade(false);
  // The two waits bracket the three-second delay: 2.9 s is just short of it and 3.1 s just past
  // it.
  h.StepSeconds(2.9);
  EXPECT_FALSE(h.prefs().HasKey("updateCounter"));
  h.StepSeconds(0.2);
  EXPECT_EQ(h.prefs().GetInt("updateCounter"), 1);
  // The remote text holds only the counter, so the ids come from the scene and the three numbers
  // below from the facade's own values, and all of them are still written.
  EXPECT_EQ(h.prefs().GetString("LovinID"), "scene-key");
  EXPECT_EQ(h.prefs().GetString("admobBanner"), "scene-banner");
  EXPECT_EQ(h.prefs().GetInt("show_banner", -1), 1);
  EXPECT_EQ(h.prefs().GetInt("banner_type", -1), 3);
  EXPECT_EQ(h.prefs().GetInt("Show_Tq", -1), 0);
  EXPECT_EQ(Retention(), 1);
}

TEST_F(FacadeStartTest, ALowEndDeviceUnder2101MegabytesSendsNoRetentionAndTakesNoUpdate) {
  h.engine().System<RemoteSettings>().LoadText(R"({"updateCounter": 9})", "test");
  // 2000 MB is under the limit of 2101, so the low-end flag set by the scene stands. The remote
  // counter of 9 would otherwise have brought the update within the four seconds.
  Memory(2000, 1500);
  LaunchFacade(true);
  h.StepSeconds(4);
  EXPECT_EQ(Retention(), 0);
  EXPECT_FALSE(h.prefs().HasKey("updateCounter"));
  EXPECT_TRUE(AssignAdIds_Tq::instance->SetLowEndDevices);
}

TEST_F(FacadeStartTest, ADeviceOf2101MegabytesIsNeverLowEnd) {
  // The limit itself already counts as enough memory: at exactly 2101 MB the start clears the flag
  // the scene had set.
  Memory(2101, 1500);
  LaunchFacade(true);
  EXPECT_FALSE(AssignAdIds_Tq::instance->SetLowEndDevices);
  EXPECT_EQ(Retention(), 1);
}

TEST_F(FacadeStartTest, TheStoredKeyIsTheSdkKeyOfTheNextLaunch) {
  // A key stored before the launch wins over the scene's "scene-key", which is how a remote key
  // saved during one launch takes effect in the next.
  h.prefs().SetString("LovinID", "stored-key");
  LaunchFacade(false);
  EXPECT_EQ(AssignAdIds_Tq::_lovinid, "stored-key");
}

}  // namespace
}  // namespace fp::test
