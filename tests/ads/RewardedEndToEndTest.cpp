// End to end on the game itself: the built-in player plays level 1 to the reward screen, then
// a finger presses the double-coins button, a simulated rewarded video plays to its end and
// pays twice the level's tally. The four analytics files the real sinks write in the data
// folder then hold the button's click report and the routing, request, show, revenue and
// reward reports in order.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "level/MainController.h"
#include "platform/device/Device.h"
#include "platform/net/JsonReader.h"
#include "platform/prefs/TempDir.h"
#include "platform/sdk/AdSdkConfig.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/FileAnalytics.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SecondNetworkSdk.h"
#include "result/LevelCalculations.h"
#include "scenes/SceneCatalog.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

// Every line of a JSON-lines file, each parsed (a line that does not parse fails the test).
std::vector<JsonValue> ReadLines(const std::filesystem::path& file) {
  std::vector<JsonValue> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::string error;
    auto doc = JsonReader::Parse(line, error);
    EXPECT_TRUE(doc) << file << ": " << error << ": " << line;
    if (doc) lines.push_back(std::move(*doc));
  }
  return lines;
}

std::string TextOf(const JsonValue& v) { return v.Text() ? *v.Text() : std::string("?"); }

TEST(RewardedEndToEndTest, TheDoubleCoinsButtonPaysTwiceTheTallyAndTheAnalyticsFilesTellItInOrder) {
  TempDir data;
  FileAnalytics files(data / "analytics");  // outlives the game, which reports as it shuts down
  PlaySession play;
  Harness& h = play.h;
  h.engine().System<Analytics>().Install(files.Sinks());
  h.engine().System<Device>().SetPingStarter([](const std::string& ip, double) {
    auto p = PingOperation::Scripted(ip);
    p->Answer(30);
    return p;
  });
  AdSdkConfig config;
  std::string error;
  ASSERT_TRUE(AdSdkConfig::Parse(R"({
    "mediation": {"initLatency": 0, "interstitial": {"fillRate": 0},
                  "rewarded": {"fillRate": 1, "loadLatency": 0, "adLength": 3, "revenue": 0.0125}},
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
  const std::size_t reportsBefore = ReadLines(data / "analytics" / FileAnalytics::kEventReportFile).size();
  const std::size_t designBefore = ReadLines(data / "analytics" / FileAnalytics::kDesignFile).size();
  const std::size_t revenueBefore = ReadLines(data / "analytics" / FileAnalytics::kRevenueFile).size();
  const std::size_t engineBefore = ReadLines(data / "analytics" / FileAnalytics::kEngineFile).size();

  ASSERT_TRUE(h.Click(lc->RewardBtn->Path()));
  ASSERT_TRUE(h.StepUntil([&] { return h.prefs().GetInt("CoinBar") != before; }, 60 * 10));
  h.Step(10);
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), before + 2 * tally);

  // The event-report file: the routing texts, then the request, the display and the reward.
  const std::vector<JsonValue> reports = ReadLines(data / "analytics" / FileAnalytics::kEventReportFile);
  std::vector<std::string> rewarded;
  std::string requestTime, rewardTime;
  for (std::size_t i = reportsBefore; i < reports.size(); ++i) {
    const JsonValue& line = reports[i];
    if (TextOf(line.Member("name")) != "Ads") continue;
    const JsonValue& params = line.Member("params");
    if (const JsonValue& routing = params.Member("MaxAdsThroughRemote"); routing.Has("RewardedVideo")) {
      rewarded.push_back(TextOf(routing.Member("RewardedVideo")));
    }
    const std::string action = TextOf(params.Member("RewardedVideo"));
    if (action == "Loaded") continue;  // the next video, loading since the display
    if (params.Has("RewardedVideo")) rewarded.push_back("RewardedVideo " + action);
    if (action == "Request") requestTime = TextOf(line.Member("time"));
    if (action == "RewardReceived") rewardTime = TextOf(line.Member("time"));
  }
  EXPECT_EQ(rewarded, (std::vector<std::string>{"MaxRewardedRequested", "MaxRewardedShow", "RewardedVideo Request",
                                                "RewardedVideo Show", "RewardedVideo RewardReceived"}));

  // The design-event file: the same ad events with the design SDK's numbers (type 2 rewarded;
  // action 5 request, 2 show, 4 reward received), "null" as SDK name and placement.
  const std::vector<JsonValue> design = ReadLines(data / "analytics" / FileAnalytics::kDesignFile);
  ASSERT_FALSE(design.empty());
  EXPECT_EQ(TextOf(design.front().Member("kind")), "initialize");
  std::vector<int64_t> actions;
  for (std::size_t i = designBefore; i < design.size(); ++i) {
    const JsonValue& line = design[i];
    if (TextOf(line.Member("kind")) != "ad" || line.Member("type").Int() != 2) continue;
    if (line.Member("action").Int() == 6) continue;  // loaded: the next video
    actions.push_back(line.Member("action").Int().value_or(-1));
    EXPECT_EQ(TextOf(line.Member("sdk")), "null");
    EXPECT_EQ(TextOf(line.Member("placement")), "null");
  }
  EXPECT_EQ(actions, (std::vector<int64_t>{5, 2, 4}));

  // The revenue file: collection enabled once the network was seen (before the banner's
  // impressions), then one impression of the video, its six parameters in order, paid between
  // the request and the reward.
  const std::vector<JsonValue> revenue = ReadLines(data / "analytics" / FileAnalytics::kRevenueFile);
  ASSERT_GE(revenue.size(), 2u);
  EXPECT_EQ(TextOf(revenue[0].Member("kind")), "check-dependencies");
  EXPECT_EQ(TextOf(revenue[1].Member("kind")), "enable-collection");
  ASSERT_EQ(revenue.size(), revenueBefore + 1) << "one impression for the video";
  const JsonValue& impression = revenue.back();
  EXPECT_EQ(TextOf(impression.Member("name")), "ad_impression");
  std::vector<std::string> names;
  for (const auto& [name, value] : impression.Member("params").members()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                             "currency"}));
  const JsonValue& p = impression.Member("params");
  EXPECT_EQ(TextOf(p.Member("ad_platform")), "AppLovin");
  EXPECT_EQ(TextOf(p.Member("ad_source")), MediationSdk::kNetworkName);
  EXPECT_EQ(TextOf(p.Member("ad_unit_name")), "fp-med-rewarded");
  EXPECT_EQ(TextOf(p.Member("ad_format")), "REWARDED");
  EXPECT_DOUBLE_EQ(p.Member("value").Number().value_or(0), 0.0125);
  EXPECT_EQ(TextOf(p.Member("currency")), "USD");
  // Times are UTC with milliseconds, so their text sorts as they happened.
  const std::string paid = TextOf(impression.Member("time"));
  EXPECT_LE(requestTime, paid);
  EXPECT_LE(paid, rewardTime);

  // The engine's file: the retention report of this first launch, nearly 0 days, and the
  // button's own click report before the request.
  const std::vector<JsonValue> engine = ReadLines(data / "analytics" / FileAnalytics::kEngineFile);
  ASSERT_FALSE(engine.empty());
  EXPECT_EQ(TextOf(engine.front().Member("name")), "Self Retention");
  EXPECT_LT(std::stod(TextOf(engine.front().Member("params").Member("AssignAdIds"))), 0.01);
  ASSERT_EQ(engine.size(), engineBefore + 1);
  EXPECT_EQ(TextOf(engine.back().Member("name")), "RewardedAd");
  EXPECT_EQ(TextOf(engine.back().Member("params").Member("JuiceMaking")), "DoubleCoins");
  EXPECT_LE(TextOf(engine.back().Member("time")), requestTime);
}

}  // namespace
}  // namespace fp::test
