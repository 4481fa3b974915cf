// The ad framework's parts where the game's scenes place them: the video and interstitial
// locks on the glass and decoration bars, opened by real simulated ads, and the design and
// rewarded-click reports of the menu's panels and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "level/MainController.h"
#include "platform/device/Device.h"
#include "platform/sdk/AdSdkConfig.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SecondNetworkSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

constexpr const char* kGlasses = "Canvas/GlassBtnGrid/GlassBtnGridBtn";
constexpr const char* kDecorations = "Canvas/DecorItemGrid/DecorItemGridBtn";

// Videos from the mediation SDK, interstitials only from the second network (the kind that
// opens an interstitial lock).
constexpr const char* kFilling = R"({
  "mediation": {"initLatency": 0, "interstitial": {"fillRate": 0},
                "rewarded": {"fillRate": 1, "loadLatency": 0, "adLength": 2}},
  "secondNetwork": {"initLatency": 0, "appOpen": {"fillRate": 0},
                    "interstitial": {"fillRate": 1, "loadLatency": 0, "adLength": 2}}})";
// Videos only from the second network, which also reports a failure when a watched one closes.
constexpr const char* kSecondNetworkVideos = R"({
  "mediation": {"initLatency": 0, "rewarded": {"fillRate": 0}},
  "secondNetwork": {"initLatency": 0, "appOpen": {"fillRate": 0},
                    "rewarded": {"fillRate": 1, "loadLatency": 0, "adLength": 2}}})";
constexpr const char* kNoVideos = R"({
  "mediation": {"initLatency": 0, "rewarded": {"fillRate": 0}},
  "secondNetwork": {"initLatency": 0, "appOpen": {"fillRate": 0}, "rewarded": {"fillRate": 0}}})";

// No interstitials: none comes up in the middle of a level.
constexpr const char* kNoInterstitials = R"({
  "mediation": {"initLatency": 0, "interstitial": {"fillRate": 0}},
  "secondNetwork": {"initLatency": 0, "appOpen": {"fillRate": 0}, "interstitial": {"fillRate": 0}}})";

class PlacedAdPartsTest : public ::testing::Test {
 protected:
  // The game with `glasses` glasses and `decorations` decorations bought (every one unless
  // told) and both networks up as `ads` says.
  void Start(const char* ads, int glasses = 8, int decorations = 8) {
    h.engine().System<Device>().SetPingStarter([](const std::string& ip, double) {
      auto p = PingOperation::Scripted(ip);
      p->Answer(30);
      return p;
    });
    AdSdkConfig config;
    std::string error;
    ASSERT_TRUE(AdSdkConfig::Parse(ads, "test", config, error)) << error;
    h.engine().System<MediationSdk>().simulator().Configure(config.mediation);
    h.engine().System<SecondNetworkSdk>().simulator().Configure(config.secondNetwork);
    play.Boot();
    h.prefs().SetInt("GlassPref", glasses);
    h.prefs().SetInt("DecoItemPref", decorations);
    play.Reload();
    h.StepSeconds(3);  // the networks start and load
  }

  GameObject* Lock(const std::string& path) { return h.Find(path); }
  Button& Item(const std::string& path) { return *h.Get<Button>(path.substr(0, path.rfind('/'))); }
  // Presses the lock (and the popup's watch button when it asks first) and waits for the ad
  // to run out and report back.
  void Watch(const std::string& path, bool asks) {
    ASSERT_TRUE(h.Get<Button>(path)->Click());
    if (asks) {
      GameObject* popup = h.Find("Canvas/VideoLockPopup");
      ASSERT_TRUE(popup && popup->activeSelf());
      ASSERT_TRUE(h.Get<Button>("Canvas/VideoLockPopup/Card/WatchBtn")->Click());
    }
    h.StepSeconds(0.2);  // the probe
    EXPECT_TRUE(h.engine().System<MediationSdk>().simulator().fullScreenShowing() ||
                h.engine().System<SecondNetworkSdk>().simulator().fullScreenShowing())
        << "no ad on screen";
    h.StepSeconds(3);
  }

  void PressCountLockOnce(const char* ads, const char* countAfter, bool failureToast) {
    Start(ads);
    const std::string path = std::string(kGlasses) + "5/GlassVideoCountLock5";
    EXPECT_EQ(h.Get<Text>(path + "/Count/Text")->text, "0/3");
    ASSERT_TRUE(h.Get<Button>(path)->Click());
    h.StepSeconds(4);
    const std::vector<std::string>& toasts = h.engine().System<Device>().toast().history();
    // (the second network's own failed load of the next video may toast it once more)
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "Rewarded Video Ad Failed") > 0, failureToast)
        << ::testing::PrintToString(toasts);
    EXPECT_EQ(h.Get<Text>(path + "/Count/Text")->text, countAfter);
    EXPECT_FALSE(Item(path).enabled());
  }

  PlaySession play;
  Harness& h = play.h;
};

TEST_F(PlacedAdPartsTest, EachLockOnTheBarsOpensByItsRuleAndKeepsItAcrossALoad) {
  struct Case {
    std::string path;
    bool asks;            // a "watch a video?" popup first
    int ads;              // ads needed to open it
    int savedAfter;       // its key once open
    bool openAfterReload;
  };
  Start(kFilling);
  const Case cases[] = {
      {std::string(kGlasses) + "3/GlassVideoTempLock3", false, 1, 0, false},
      {std::string(kGlasses) + "4/GlassVideoLock4", true, 1, 1, true},
      {std::string(kGlasses) + "5/GlassVideoCountLock5", false, 3, 3, true},
      {std::string(kDecorations) + "3/DecoAdTempLock3", false, 1, 0, false},
      {std::string(kDecorations) + "4/DecoAdLock4", false, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string key = c.path.substr(c.path.rfind('/') + 1);
    ASSERT_NE(Lock(c.path), nullptr);
    Button* item = &Item(c.path);
    EXPECT_FALSE(item->enabled());
    for (int ad = 1; ad < c.ads; ++ad) {
      Watch(c.path, c.asks);
      ASSERT_NE(Lock(c.path), nullptr);
      EXPECT_EQ(h.Get<Text>(c.path + "/Count/Text")->text, std::to_string(ad) + "/" + std::to_string(c.ads));
      EXPECT_FALSE(item->enabled());
    }
    Watch(c.path, c.asks);
    EXPECT_EQ(Lock(c.path), nullptr);
    EXPECT_TRUE(item->enabled());
    EXPECT_EQ(h.prefs().GetInt(key, 0), c.savedAfter);
    if (c.asks) {
      EXPECT_FALSE(h.Find("Canvas/VideoLockPopup")->activeSelf());
    }

    play.Reload();
    h.Step();
    EXPECT_EQ(Lock(c.path) == nullptr, c.openAfterReload);
    EXPECT_EQ(Item(c.path).enabled(), c.openAfterReload);
  }
  // A temporary lock that came back opens again in the new scene.
  Watch(std::string(kDecorations) + "3/DecoAdTempLock3", false);
  EXPECT_TRUE(Item(std::string(kDecorations) + "3/DecoAdTempLock3").enabled());
}

// One press on the three-video lock; only a video that was not watched toasts its failure.
TEST_F(PlacedAdPartsTest, AnUnwatchedVideoToastsItsFailureAndKeepsTheCount) {
  PressCountLockOnce(kNoVideos, "0/3", true);
}

TEST_F(PlacedAdPartsTest, AWatchedSecondNetworkVideoCountsWithoutAFailureToast) {
  PressCountLockOnce(kSecondNetworkVideos, "1/3", false);
}

TEST_F(PlacedAdPartsTest, TheBuiltInPlayerPassesOverALockedItemItWasOrdered) {
  Start(kNoInterstitials, 4, 5);  // every item on screen in its row, glass 3 and decorations 3 and 4 locked
  h.prefs().SetInt("LevelNum", 3);  // random orders from here on
  play.Reload();
  AutoPlayer player{h.engine()};
  bool lockedOrder = false;
  for (long frame = 0; frame < 60L * 300 && h.prefs().GetInt("LevelNum") < 7; ++frame) {
    if (const MainController* mc = MainController::_Instance.get()) {
      lockedOrder = lockedOrder || mc->GlassNum == 3 || mc->DecoNum == 3 || mc->DecoNum == 4;
    }
    player.BeforeFrame();
    h.Step();
  }
  EXPECT_TRUE(lockedOrder) << "no level ordered a locked item";
  EXPECT_GE(h.prefs().GetInt("LevelNum"), 7);
}

TEST_F(PlacedAdPartsTest, TheMenusPanelsAndButtonsReportTheirDesignEventsAndTheVideoButtonItsReason) {
  auto designs = [&] {
    std::vector<std::string> out;
    for (const auto& r : h.analytics().Of(AnalyticsSinkKind::Design)) {
      if (r.kind == "design") out.push_back(r.name);
    }
    return out;
  };
  auto count = [&](const std::string& id) {
    const auto all = designs();
    return std::count(all.begin(), all.end(), id);
  };
  Start(kFilling);
  ASSERT_TRUE(h.StepUntil([&] { return h.Find("Canvas/MainMenu/BtnPanel")->activeInHierarchy(); }, 600));
  EXPECT_GE(count("UI: JuiceMaking: Main Scene: Opens"), 1);  // the scene's canvas
  EXPECT_GE(count("UI: JuiceMaking: MainMenu: Opens"), 1);
  h.analytics().records.clear();
  // The settings panel opened twice: its close button reports each click twice the second time.
  for (int opening = 1; opening <= 2; ++opening) {
    ASSERT_TRUE(h.Click("Canvas/MainMenu/BtnPanel/SettingsBtn"));
    h.StepSeconds(3.2);  // the close button has grown in
    ASSERT_TRUE(h.Click("Canvas/SettingsPanel/CrossBtn"));
    h.StepSeconds(0.8);
  }
  EXPECT_EQ(count("UI: JuiceMaking: MainMenu: SettingsBtn_ButtonClick"), 2);
  EXPECT_EQ(count("UI: JuiceMaking: SettingsPanel: Opens"), 2);
  EXPECT_EQ(count("UI: JuiceMaking: SettingsPanel: close"), 2);
  EXPECT_EQ(count("UI: JuiceMaking: SettingsPanel: CrossBtn_ButtonClick"), 1 + 2);

  ASSERT_TRUE(h.Click("Canvas/MainMenu/SideBar/FreeCoinsBtn"));
  EXPECT_EQ(count("UI: JuiceMaking: MainMenu: FreeCoinsBtn_ButtonClick"), 1);
  int reasons = 0;
  for (const auto& r : h.analytics().Of(AnalyticsSinkKind::Engine)) {
    if (r.name != "RewardedAd") continue;
    const AnalyticsValue* v = r.params.Find("JuiceMaking");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->text, "FreeCoins");
    ++reasons;
  }
  EXPECT_EQ(reasons, 1);
}

}  // namespace
}  // namespace fp::test
