/*
 * Runs the ad adapter behind lovin() against a simulated mediation SDK and checks what it loads,
 * logs, reports and sends. Tests boot the game, start the SDK, then step simulated time, because
 * load outcomes, closings and delayed actions arrive only as frames advance. Fill rates decide
 * whether a load succeeds, and changing them mid-test steers the next outcome. The static IsFromAd
 * flag is shared with the second network: showing an ad clears it, and several tests check when,
 * or whether, it is set again.
 */
#include <gtest/gtest.h>

#include "ads/AdNetworkFixture.h"
#include "ads/WatchRewardedVideoAd_Tq.h"
#include "platform/sdk/AdSdkConfig.h"

namespace fp::test {
namespace {

using MediationAdapterTest = AdNetworkFixture;

// Works on a copy of the simulator's current behaviour, so the other formats and settings stay as
// they are. Nothing changes until the result is passed to Configure.
AdNetworkBehaviour Filling(MediationSdk& sdk, AdFormat format, double fill) {
  AdNetworkBehaviour b = sdk.simulator().behaviour();
  b.For(format).fillRate = fill;
  return b;
}

TEST_F(MediationAdapterTest, FailedLoadsRetryAfterTwoFourEightSecondsAndASuccessResetsTheCount) {
  Configure(R"({"mediation": {"interstitial": {"fillRate": 0, "errorCodes": [-1009]}}})");
  Boot();
  StartMediation();
  const auto loads = [&] { return mediation().LoadCount(AdFormat::Interstitial, "med-inter"); };
  ASSERT_EQ(loads(), 1);
  h.Step();  // the failure arrives
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(lovin().interstitialRetryAttempt, n);
    // The wait doubles with each failure in a row: n = 1, 2, 3 gives 2, 4, 8 seconds.
    const double wait = n == 1 ? 2 : n == 2 ? 4 : 8;
    // Switched before the third retry starts, so load 4 is the first to succeed.
    if (n == 3) mediation().simulator().Configure(Filling(mediation(), AdFormat::Interstitial, 1));
    // Stops 0.1 s short of the wait to prove the retry is not early; the bounded StepUntil below
    // then proves it is not late.
    h.StepSeconds(wait - 0.1);
    EXPECT_EQ(loads(), n) << "retry " << n << " came early";
    ASSERT_TRUE(h.StepUntil([&] { return loads() == n + 1; }, 12)) << "retry " << n << " did not come after " << wait << " s";
    // Needed before the next pass, which expects the attempt count to include this failure.
    h.Step();  // its outcome arrives
  }
  // Four loads have run and three failed, so the count went 1, 2, 3 and the success put it back to
  // 0.
  EXPECT_EQ(lovin().interstitialRetryAttempt, 0);
  EXPECT_TRUE(lovin().HasInterstitalAd());
  EXPECT_EQ(h.log().Count(LogLevel::Info, "med-interInterstitialAdUnitId"), 3);
  EXPECT_EQ(h.log().Count(LogLevel::Error, "Interstitial failed to load with error code: NoNetwork"), 3);

  // The next failure waits 2 s again.
  mediation().simulator().Configure(Filling(mediation(), AdFormat::Interstitial, 0));
  // The fill rate is already 0 here, so the ad in hand still shows but the load that follows its
  // closing, the fifth, fails.
  lovin().ShowInterstitialAd();
  ASSERT_TRUE(h.StepUntil([&] { return loads() == 5; }, 600));  // reloaded when it closed
  h.Step();
  // Without the reset this would be 4, and the wait would be longer than 2 s.
  EXPECT_EQ(lovin().interstitialRetryAttempt, 1);
  h.StepSeconds(1.9);
  EXPECT_EQ(loads(), 5);
  EXPECT_TRUE(h.StepUntil([&] { return loads() == 6; }, 12));
}

TEST_F(MediationAdapterTest, RewardedLoadFailuresBackOffTooAndLogTheErrorText) {
  Configure(R"({"mediation": {"rewarded": {"fillRate": 0}}})");
  Boot();
  StartMediation();
  h.Step();
  EXPECT_EQ(lovin().rewardedRetryAttempt, 1);
  EXPECT_EQ(h.log().Count(LogLevel::Error, "Rewarded ad failed to load with error code: "), 1);
  // Just past the first 2 s wait, enough for one retry but not for a second.
  h.StepSeconds(2.05);
  EXPECT_EQ(mediation().LoadCount(AdFormat::Rewarded), 2);
}

TEST_F(MediationAdapterTest, ARewardedVideoWatchedToTheEndSendsVideoWatchesOnceWithTheNextAlreadyLoading) {
  Boot();
  StartSecondNetwork();
  StartMediation();
  ASSERT_TRUE(lovin().HasRewardedAd());
  RequestFromRequester();
  lovin().ShowRewardedAd();
  // Checked before any step: the flag drops within the show call itself.
  EXPECT_FALSE(IntitializeAdmobAds_Tq::IsFromAd);
  h.Step();
  EXPECT_EQ(mediation().LoadCount(AdFormat::Rewarded), 2) << "the next video loads from the display";
  EXPECT_TRUE(received.empty());
  h.StepSeconds(3.1);
  EXPECT_EQ(received, std::vector<std::string>{"VideoWatches"});
  EXPECT_TRUE(h.log().Contains("Rewarded ad received reward"));
  EXPECT_TRUE(h.log().Contains("Rewarded ad dismissed"));
  // The extra second would expose a second delivery, and it also covers the 0.5 s delay before the
  // flag is set again.
  h.StepSeconds(1);
  EXPECT_EQ(received.size(), 1u);
  EXPECT_TRUE(IntitializeAdmobAds_Tq::IsFromAd) << "re-armed 0.5 s after the reward";

  // Reports: loaded, show and the reward, and the revenue with the SDK's ad information.
  std::vector<std::string> ads;
  for (const auto& r : h.analytics().Of(AnalyticsSinkKind::EventReport)) {
    if (r.name == "Ads" && r.params.Find("RewardedVideo")) ads.push_back(r.params.Find("RewardedVideo")->text);
  }
  // The second "Loaded" is the next video, which finishes loading while the first still plays,
  // hence its place before the reward.
  EXPECT_EQ(ads, (std::vector<std::string>{"Loaded", "Show", "Loaded", "RewardReceived"}));
  std::vector<RecordedAnalytics> revenue;
  for (const auto& r : h.analytics().Of(AnalyticsSinkKind::Revenue)) {
    // Keeps only entries whose first parameter is "AppLovin", so revenue reported under another
    // platform does not disturb the count.
    if (r.params.entries().at(0).value.text == "AppLovin") revenue.push_back(r);
  }
  ASSERT_EQ(revenue.size(), 1u);
  const auto& p = revenue[0].params.entries();
  // Asserted first so that the indexes below stay in range.
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0].value.text, "AppLovin");
  EXPECT_EQ(p[1].value.text, MediationSdk::kNetworkName);
  EXPECT_EQ(p[2].value.text, "med-rewarded");
  EXPECT_EQ(p[3].value.text, "REWARDED");
  EXPECT_DOUBLE_EQ(p[4].value.number, mediation().simulator().Revenue(AdFormat::Rewarded));
  EXPECT_EQ(p[5].value.text, "USD");
}

TEST_F(MediationAdapterTest, ARewardedVideoClosedEarlySendsNothingAndLeavesTheAppOpenGateClosed) {
  Boot();
  StartSecondNetwork();
  StartMediation();
  // Keeps the video open until PressClose, which comes after 1 s, before the reward is earned.
  mediation().simulator().autoClose = false;
  RequestFromRequester();
  lovin().ShowRewardedAd();
  h.StepSeconds(1);
  ASSERT_TRUE(mediation().simulator().PressClose());
  // Far longer than the 0.5 s after which a rewarded video sets the flag again, so a late change
  // would be caught.
  h.StepSeconds(5);
  EXPECT_TRUE(received.empty());
  EXPECT_FALSE(IntitializeAdmobAds_Tq::IsFromAd);
}

TEST_F(MediationAdapterTest, ShowWhileNotReadyLogsAdNotReadyAndChangesNothing) {
  Configure(R"({"mediation": {"interstitial": {"fillRate": 0}, "rewarded": {"fillRate": 0}}})");
  Boot();
  lovin().ShowInterstitialAd();  // before the SDK is started
  StartMediation();
  // Set to true beforehand so that a refused show that still cleared it would be noticed.
  IntitializeAdmobAds_Tq::IsFromAd = true;
  GameObject* requester = h.Find("Requester");
  lovin().ShowInterstitialAd(requester);
  lovin().ShowRewardedAd();
  // One line for each refused call: the interstitial before the start, the interstitial after it,
  // and the rewarded video.
  EXPECT_EQ(h.log().Count(LogLevel::Info, "Ad not ready"), 3);
  EXPECT_TRUE(IntitializeAdmobAds_Tq::IsFromAd);
  // The requester was passed in, but a refused show must not keep it for a later callback.
  EXPECT_EQ(lovin().InterstitialCallBackObj.get(), nullptr);
  EXPECT_FALSE(mediation().simulator().fullScreenShowing());
}

TEST_F(MediationAdapterTest, AClosedInterstitialReArmsTheAppOpenGateHalfASecondLater) {
  Boot();
  StartSecondNetwork();
  StartMediation();
  lovin().ShowInterstitialAd(h.Find("Requester"));
  h.Step();
  EXPECT_FALSE(IntitializeAdmobAds_Tq::IsFromAd);
  ASSERT_TRUE(h.StepUntil([&] { return h.log().Contains("Interstitial dismissed"); }, 600));
  EXPECT_TRUE(h.log().Contains("InterstitialCallBackObj is not null"));
  // Still false in the step that logs the dismissal; 0.55 s later the half-second delay has run
  // out.
  EXPECT_FALSE(IntitializeAdmobAds_Tq::IsFromAd);
  h.StepSeconds(0.55);
  EXPECT_TRUE(IntitializeAdmobAds_Tq::IsFromAd);
  const auto design = h.analytics().Of(AnalyticsSinkKind::Design);
  EXPECT_TRUE(std::any_of(design.begin(), design.end(), [](const RecordedAnalytics& r) {
    return r.action == 2 && r.type == 4 && r.sdkName == "Applovin" && r.placement == "AL";
  }));
}

TEST_F(MediationAdapterTest, TheBannerIsMadeAtTheTopInBlackAndToggles) {
  Boot();
  StartMediation();
  lovin().InitializeBannerAds();
  EXPECT_TRUE(mediation().BannerExists("med-banner"));
  const auto onScreen = mediation().simulator().OnScreen();
  ASSERT_EQ(onScreen.size(), 1u);
  EXPECT_EQ(onScreen[0].backgroundRgb, 0x000000u);
  // Heights count upwards from the bottom edge, so y plus h is the banner's upper edge, level with
  // the top of a 1920-high screen.
  EXPECT_FLOAT_EQ(onScreen[0].area.y + onScreen[0].area.h, 1920.0f);
  lovin().ToggleBannerVisibility();  // isBannerShowing was false: shows, then flips
  EXPECT_TRUE(lovin().isBannerShowing);
  EXPECT_TRUE(mediation().BannerShowing("med-banner"));
  lovin().ToggleBannerVisibility();
  EXPECT_FALSE(mediation().BannerShowing("med-banner"));
  lovin().DestroyBanner();
  EXPECT_FALSE(mediation().BannerExists("med-banner"));
}

}  // namespace
}  // namespace fp::test
