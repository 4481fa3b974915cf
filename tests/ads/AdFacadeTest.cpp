/*
 * Checks the ad facade while no ad network has started: a rewarded request must end in its failure
 * list, an interstitial request must change nothing in the scene, and an exception must stay
 * inside the facade. Boot loads the first scene and steps once so that the facade starts, then
 * loads the level scene with the reward button. The tests reach the facade and the dispatcher
 * through their static instances and read the outcome from `calls`, the recorded analytics and the
 * log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdsCallerMid.h"
#include "ads/AdsCaller_Tq.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/RewardVideoAdCaller_Tq.h"
#include "ads/WatchRewardedVideoAd_Tq.h"
#include "platform/sdk/EventReportSink.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/ui/Button.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// A first scene with the facade and the dispatcher, and a level scene with a reward button
// whose press asks for a video, as the scenes wire it.
class AdFacadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("First", [](Scene& s) {
      GameObject& ads = s.CreateObject("AdsManager");
      AssignAdIds_Tq& facade = ads.AddComponent<AssignAdIds_Tq>();
      AdsCaller_Tq& caller = ads.AddComponent<AdsCaller_Tq>();
      caller.isSplash = true;
      facade.adCaller = &caller;
      ads.AddComponent<WatchRewardedVideoAd_Tq>();
    });
    h.Register("Level", [this](Scene& s) {
      GameObject& btn = s.CreateUIObject("RewardBtn");
      RewardVideoAdCaller_Tq& reward = btn.AddComponent<RewardVideoAdCaller_Tq>();
      reward.RewardInteger = 20;
      reward.OnWatchVideoSuccess.push_back([this] { calls.push_back("granted"); });
      reward.OnWatchVideoFailed.push_back([this] { calls.push_back("failed 1"); });
      reward.OnWatchVideoFailed.push_back([this] { calls.push_back("failed 2"); });
      RewardVideoAdCaller_Tq* r = &reward;
      btn.AddComponent<Button>().onClick.AddListener([r] { r->CallRewardedVideo(); });
      GameObject& panel = s.CreateObject("GameOverPanel");
      panel.AddComponent<AdsCaller_Tq>();
      // Starts hidden, so that a test can show the panel later and bring on its caller's request
      // at a chosen moment.
      panel.SetActive(false);
      s.CreateObject("Mid").AddComponent<AdsCallerMid>();
    });
  }

  void Boot() {
    h.Load("First");
    h.Step();  // the facade starts and leaves the first scene
    h.Load("Level");
    h.Step();
  }

  Harness h;
  std::vector<std::string> calls;
};

TEST_F(AdFacadeTest, ARewardButtonPressedBeforeAnyNetworkRunsItsFailureListOnly) {
  Boot();
  auto* reward = h.Get<RewardVideoAdCaller_Tq>("RewardBtn");
  reward->CallRewardedVideo();
  EXPECT_EQ(calls, (std::vector<std::string>{"failed 1", "failed 2"}));
  // The request records the button's object as the one to answer, and the failure does not clear
  // that record.
  EXPECT_EQ(WatchRewardedVideoAd_Tq::callBackObject.get(), &reward->gameObject());
}

TEST_F(AdFacadeTest, WithoutADispatcherTheButtonStillGetsItsFailure) {
  h.Load("Level");
  h.Step();
  // The first scene is not loaded here, so this test creates no dispatcher; the reset drops a
  // reference an earlier test may have left in the static.
  WatchRewardedVideoAd_Tq::instance.reset();
  h.Get<RewardVideoAdCaller_Tq>("RewardBtn")->CallRewardedVideo();
  EXPECT_EQ(calls, (std::vector<std::string>{"failed 1", "failed 2"}));
}

TEST_F(AdFacadeTest, TheFacadeOutlivesSceneLoadsAndReportsTheLevelEvent) {
  Boot();
  ASSERT_NE(h.Find("AdsManager"), nullptr);
  EXPECT_EQ(&h.Find("AdsManager")->scene(), &h.engine().scenes().persistent());
  // The two texts become one key and its value under a fixed event name, and the leading space of
  // the second is kept.
  AssignAdIds_Tq::instance->ReportEventAM("Level 7", " Fail");
  std::vector<RecordedAnalytics> events = h.analytics().Of(AnalyticsSinkKind::EventReport);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Mixora Data1");
  EXPECT_EQ(events[0].params, (AnalyticsParams{{"Level 7", " Fail"}}));
}

TEST_F(AdFacadeTest, InterstitialRequestsShowNothingWhateverTheirContext) {
  Boot();
  // Counted before the requests, so that an ad object added to the active scene would show as a
  // difference at the end; the unchanged timeScale shows that the game was not paused either.
  const std::size_t objects = h.engine().scenes().active().objectCount();
  for (Adspref context : {Adspref::Menu, Adspref::GameEnd, Adspref::Ingame}) {
    AssignAdIds_Tq::instance->CallInterstitialAd(context, true);
  }
  h.Get<AdsCallerMid>("Mid")->AdCalManual();
  h.Find("GameOverPanel")->SetActive(true);  // its caller fires when enabled
  h.Step();
  EXPECT_TRUE(h.analytics().Of(AnalyticsSinkKind::EventReport).empty());  // no network started, no probe
  EXPECT_EQ(h.engine().scenes().active().objectCount(), objects);
  EXPECT_FLOAT_EQ(h.engine().time().timeScale, 1.0f);
  EXPECT_FALSE(AssignAdIds_Tq::instance->bannerShown());
}

TEST_F(AdFacadeTest, NoExceptionEscapesAFacadeOperation) {
  Boot();
  auto* reward = h.Get<RewardVideoAdCaller_Tq>("RewardBtn");
  // The throwing callback goes in front of the two recording ones, so `calls` would fill up if the
  // list ran on after an exception.
  reward->OnWatchVideoFailed.insert(reward->OnWatchVideoFailed.begin(), [] { throw std::runtime_error("boom"); });
  EXPECT_NO_THROW(reward->CallRewardedVideo());
  EXPECT_TRUE(calls.empty());  // the exception ended the operation
  EXPECT_EQ(h.log().Count(LogLevel::Warning, "boom"), 1);

  // A failing sink ends the report, not the caller.
  struct ThrowingReport : EventReportSink {
    void ReportEvent(const std::string&, const AnalyticsParams&) override { throw std::runtime_error("sink down"); }
  } throwing;
  // The sinks are given by position and the event report sink is the third, so only the failing
  // one is installed.
  h.engine().System<Analytics>().Install({nullptr, nullptr, &throwing, nullptr});
  EXPECT_NO_THROW(AssignAdIds_Tq::instance->ReportEventAM("Level 1", "Start"));
  EXPECT_EQ(h.log().Count(LogLevel::Warning, "sink down"), 1);
}

}  // namespace
}  // namespace fp::test
