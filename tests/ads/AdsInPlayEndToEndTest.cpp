// End to end on the game itself, with the simulated ad networks: the interstitial the reward
// screen asks for while the player moves on, and the app-open ad on a return to the
// foreground as a play script drives it.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsCaller_Tq.h"
#include "ads/AppOpenAdManager.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/IntitializeAdmobAds_Tq.h"
#include "app/AutoPlayer.h"
#include "app/PlayScript.h"
#include "app/ScriptPlayer.h"
#include "platform/device/Device.h"
#include "platform/sdk/AdSdkConfig.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SecondNetworkSdk.h"
#include "result/LevelCalculations.h"
#include "scenes/SceneCatalog.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

// Mediation without interstitials; the second network fills everything at once.
constexpr const char* kAds = R"({
  "mediation": {"initLatency": 0, "interstitial": {"fillRate": 0}},
  "secondNetwork": {"initLatency": 0,
                    "banner": {"fillRate": 1, "loadLatency": 0},
                    "interstitial": {"fillRate": 1, "loadLatency": 0, "adLength": 2},
                    "appOpen": {"fillRate": 1, "loadLatency": 0, "adLength": 2}}})";

void ConfigureAds(Harness& h) {
  AdSdkConfig config;
  std::string error;
  ASSERT_TRUE(AdSdkConfig::Parse(kAds, "test", config, error)) << error;
  h.engine().System<MediationSdk>().simulator().Configure(config.mediation);
  h.engine().System<SecondNetworkSdk>().simulator().Configure(config.secondNetwork);
}

bool OnScreen(Harness& h, AdFormat format) {
  for (const AdPlaceholder& p : h.engine().System<SecondNetworkSdk>().simulator().OnScreen()) {
    if (p.format == format) return true;
  }
  return false;
}

// Plays a script to its end from the current frame, as the headless program does.
void PlayScriptNow(Harness& h, const std::string& text) {
  std::string error;
  auto script = PlayScript::Parse(text, error);
  ASSERT_TRUE(script) << error;
  ScriptPlayer player(h.engine(), std::move(*script));
  for (int i = 0; i < 6000 && (i == 0 || !player.Finished()); ++i) {
    player.BeforeTick(h.frameTime());
    h.Step();
  }
  ASSERT_TRUE(player.Finished());
}

// "at T " for a step `later` seconds of game time from now.
std::string At(Harness& h, double later) {
  return "at " + PlayScript::FormatNumber(h.engine().time().time + later) + " ";
}

TEST(AdsInPlayEndToEndTest, TheRewardScreensInterstitialShowsAfterThePlayerMovedOnUnlessTheFirstAdIsSkipped) {
  for (const bool skipFirstAd : {false, true}) {
    SCOPED_TRACE(skipFirstAd ? "wantToSkipFirstAd" : "ads shown");
    PlaySession play;
    Harness& h = play.h;
    ConfigureAds(h);
    // No reply, as on a machine without a way out: the probe waits out its time and the
    // request goes to the second network.
    h.engine().System<Device>().SetPingStarter(
        [](const std::string& ip, double) { return PingOperation::Scripted(ip); });
    AutoPlayer player{h.engine()};
    h.Load(SceneCatalog::kSplash);
    if (skipFirstAd) AssignAdIds_Tq::instance->wantToSkipFirstAd = true;

    Ref<AdsCaller_Tq> requester;
    bool shown = false;
    for (long frame = 0; frame < 60L * 180 && !shown; ++frame) {
      if (!requester) {
        const LevelCalculations* lc = FindObjectOfType<LevelCalculations>();
        if (lc && lc->AdsCallerObj && lc->AdsCallerObj->activeInHierarchy()) {
          requester = lc->AdsCallerObj->GetComponent<AdsCaller_Tq>();
        }
      }
      player.BeforeFrame();
      h.Step();
      shown = OnScreen(h, AdFormat::Interstitial);
      if (skipFirstAd && h.prefs().GetInt("LevelNum") >= 3) break;  // two reward screens passed
    }
    EXPECT_TRUE(h.log().Contains("ads: interstitial requested (AdsCallerObj shown)"));
    EXPECT_EQ(shown, !skipFirstAd);
    if (!skipFirstAd) {
      EXPECT_FALSE(requester) << "the reward screen was still up: nothing here shows a request outliving its panel";
      EXPECT_TRUE(h.log().Contains("ads: probe timed out"));
    } else {
      EXPECT_TRUE(AssignAdIds_Tq::instance->wantToSkipFirstAd) << "the flag is never cleared";
    }
  }
}

TEST(AdsInPlayEndToEndTest, TheBuiltInPlayerPlaysOnThroughInterstitialsThatComeUpUnderItsTaps) {
  // The ping answers, so the mediation network shows at once: from level 4 an interstitial comes
  // up as the glass is full, under the tap on a glass. The tap is lost and made again.
  PlaySession play;
  Harness& h = play.h;
  AdSdkConfig config;
  std::string error;
  ASSERT_TRUE(AdSdkConfig::Parse(R"({
    "mediation": {"initLatency": 0, "interstitial": {"fillRate": 1, "loadLatency": 0, "adLength": 2}},
    "secondNetwork": {"initLatency": 0, "interstitial": {"fillRate": 0}}})", "test", config, error)) << error;
  h.engine().System<MediationSdk>().simulator().Configure(config.mediation);
  h.engine().System<SecondNetworkSdk>().simulator().Configure(config.secondNetwork);
  h.engine().System<Device>().SetPingStarter([](const std::string& ip, double) {
    auto p = PingOperation::Scripted(ip);
    p->Answer(20);
    return p;
  });
  AutoPlayer player{h.engine()};
  h.Load(SceneCatalog::kSplash);
  ASSERT_EQ(h.prefs().GetInt("LevelNum"), 0);
  long frame = 0;
  for (; frame < 60L * 400 && h.prefs().GetInt("LevelNum") < 7; ++frame) {
    player.BeforeFrame();
    h.Step();
  }
  EXPECT_GE(h.prefs().GetInt("LevelNum"), 7) << frame << " frames";
  EXPECT_TRUE(h.log().Contains("ads: interstitial requested (AdsCallerMid)"));
  EXPECT_GE(h.log().Count(LogLevel::Info, "Simulated Mediation shows its interstitial ad"), 4);
}

TEST(AdsInPlayEndToEndTest, BackToTheForegroundShowsAnAppOpenAdOnlyOnceTheInterstitialIsHalfASecondGone) {
  PlaySession play;
  Harness& h = play.h;
  ConfigureAds(h);
  play.StartLevel(1);  // past the menu, which hides the banner
  IntitializeAdmobAds_Tq* second = nullptr;
  ASSERT_TRUE(h.StepUntil([&] {
    second = IntitializeAdmobAds_Tq::_instance.get();
    return second && second->IsInitialized && AppOpenAdManager::instance().IsAdAvailable() &&
           second->HasAdmobInterstialAvaible();
  }, 600));
  AssignAdIds_Tq::instance->ShowBanner();
  ASSERT_TRUE(h.StepUntil([&] { return OnScreen(h, AdFormat::Banner); }, 120));
  ASSERT_EQ(h.prefs().GetInt("BannerStatus"), 0);

  // A second-network interstitial, watched to its end.
  second->ShowAdmobInterstialAd();
  ASSERT_TRUE(h.StepUntil([&] { return OnScreen(h, AdFormat::Interstitial); }, 10));
  ASSERT_TRUE(h.StepUntil([&] { return !OnScreen(h, AdFormat::Interstitial); }, 60 * 3));

  // Away and back at once: the gate is still closed.
  PlayScriptNow(h, At(h, 0) + "background\nforeground\nwait 0.1\n");
  EXPECT_TRUE(h.log().Contains("Is From Ad ? :  False"));
  EXPECT_FALSE(OnScreen(h, AdFormat::AppOpen));

  // Away for a second: the gate has re-armed, and the app-open ad covers the game, the banner
  // hidden beneath it while "BannerStatus" still says it was up.
  PlayScriptNow(h, At(h, 0.1) + "background\n" + At(h, 1.1) + "foreground\nwait 0.1\n");
  EXPECT_TRUE(h.log().Contains("Is From Ad ? :  True"));
  EXPECT_TRUE(OnScreen(h, AdFormat::AppOpen));
  EXPECT_FALSE(OnScreen(h, AdFormat::Banner));
  EXPECT_EQ(h.prefs().GetInt("BannerStatus"), 0);

  // A second return while it is up shows no other; once it closes the banner is back.
  PlayScriptNow(h, At(h, 0) + "background\nforeground\nwait 0.1\n");
  ASSERT_TRUE(h.StepUntil([&] { return !OnScreen(h, AdFormat::AppOpen); }, 60 * 3));
  h.Step(2);
  EXPECT_EQ(h.log().Count(LogLevel::Info, "Displayed app open ad"), 1);
  EXPECT_TRUE(OnScreen(h, AdFormat::Banner));
  EXPECT_EQ(h.prefs().GetInt("BannerStatus"), 0);
}

}  // namespace
}  // namespace fp::test
