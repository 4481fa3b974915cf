// End to end on the game itself: the built-in player plays level 1 to the reward screen, then
// the double-coins button watches a simulated rewarded video and pays twice the level's tally;
// the analytics then hold the routing, request, show, reward and revenue reports in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "level/MainController.h"
#include "platform/device/Device.h"
#include "platform/sdk/AdSdkConfig.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SecondNetworkSdk.h"
#include "platform/ui/Button.h"
#include "result/LevelCalculations.h"
#include "scenes/SceneCatalog.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

TEST(RewardedEndToEndTest, TheDoubleCoinsButtonWatchesAVideoAndPaysTwiceTheTally) {
  PlaySession play;
  Harness& h = play.h;
  h.engine().System<Device>().SetPingStarter([](const std::string& ip, double) {
    auto p = PingOperation::Scripted(ip);
    p->Answer(30);
    return p;
  });
  AdSdkConfig config;
  std::string error;
  ASSERT_TRUE(AdSdkConfig::Parse(R"({
    "mediation": {"initLatency": 0, "interstitial": {"fillRate": 0}, "rewarded": {"fillRate": 1, "loadLatency": 0, "adLength": 3}},
    "secondNetwork": {"initLatency": 0, "interstitial": {"fillRate": 0}, "appOpen": {"fillRate": 0}}})",
                                 "test", config, error))
      << error;
  h.engine().System<MediationSdk>().simulator().Configure(config.mediation);
  h.engine().System<SecondNetworkSdk>().simulator().Configure(config.secondNetwork);

  AutoPlayer player{h.engine()};
  h.Load(SceneCatalog::kSplash);
  LevelCalculations* lc = nullptr;
  for (long frame = 0; frame < 60L * 180; ++frame) {
    lc = FindObjectOfType<LevelCalculations>();
    if (lc && lc->RewardBtn && lc->RewardBtn->activeInHierarchy()) break;
    player.BeforeFrame();
    h.Step();
  }
  ASSERT_TRUE(lc && lc->RewardBtn && lc->RewardBtn->activeInHierarchy()) << "no reward screen within three minutes";
  const int tally = MainController::_Instance->CoinCount;
  const int before = h.prefs().GetInt("CoinBar");
  ASSERT_GT(tally, 0);
  h.analytics().records.clear();

  ASSERT_TRUE(lc->RewardBtn->GetComponent<Button>()->Click());
  ASSERT_TRUE(h.StepUntil([&] { return h.prefs().GetInt("CoinBar") != before; }, 60 * 10));
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), before + 2 * tally);

  std::vector<std::string> reports;
  for (const RecordedAnalytics& r : h.analytics().records) {
    if (r.sink == AnalyticsSinkKind::EventReport && r.name == "Ads") {
      if (const AnalyticsValue* v = r.params.Find("MaxAdsThroughRemote")) reports.push_back(v->map.at(0).value.text);
      if (const AnalyticsValue* v = r.params.Find("RewardedVideo")) reports.push_back("RewardedVideo " + v->text);
    }
    if (r.sink == AnalyticsSinkKind::Revenue && r.name == "ad_impression") {
      reports.push_back("ad_impression " + r.params.entries().at(3).value.text);
    }
  }
  // Requested and shown, the request, the display, the revenue of the impression and the reward.
  const std::vector<std::string> wanted = {"MaxRewardedRequested", "MaxRewardedShow", "RewardedVideo Request",
                                           "RewardedVideo Show", "RewardedVideo RewardReceived"};
  std::size_t at = 0;
  for (const std::string& r : reports) {
    if (at < wanted.size() && r == wanted[at]) ++at;
  }
  EXPECT_EQ(at, wanted.size()) << ::testing::PrintToString(reports);
  EXPECT_NE(std::find_if(reports.begin(), reports.end(), [](const std::string& r) { return r.rfind("ad_impression", 0) == 0; }),
            reports.end())
      << ::testing::PrintToString(reports);
}

}  // namespace
}  // namespace fp::test
