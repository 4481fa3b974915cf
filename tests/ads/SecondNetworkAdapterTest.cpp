/*
 * Runs the second network's adapter and the app-open manager against a simulated SDK and checks
 * which units are requested, what the requester is told and when an app-open ad may appear. A test
 * passes facade settings to Boot, starts the network and then reads the SDK's request list, the
 * analytics records, the log and the messages in received. The position in each list of
 * identifiers is kept in the preferences, and starting the network sets it back to 0. The static
 * IsFromAd flag ties full-screen ads to app-open ads: despite its name, true lets an app-open ad
 * through and false holds it back. Time moves only when a test steps the harness, so delays such
 * as the half second after a close are stepped over explicitly.
 */
#include <gtest/gtest.h>

#include "ads/AdNetworkFixture.h"
#include "ads/AdsInitilizer.h"
#include "ads/AppOpenAdManager.h"
#include "ads/InterstitialBasedItemsUnlocking_Tq.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fp::test {
namespace {

using SecondNetworkAdapterTest = AdNetworkFixture;

// Keeps the SDK's request order and repeated units, so a comparison with the whole list also
// catches one request too many.
std::vector<std::string> Units(const SecondNetworkSdk& sdk, AdFormat format) {
  std::vector<std::string> out;
  for (const auto& r : sdk.requests()) {
    if (r.format == format) out.push_back(r.unit);
  }
  return out;
}

// Asks the simulator what is on screen now, not what was requested or loaded.
bool AppOpenOnScreen(SecondNetworkSdk& sdk) {
  const auto screen = sdk.simulator().OnScreen();
  return std::any_of(screen.begin(), screen.end(), [](const AdPlaceholder& p) { return p.format == AdFormat::AppOpen; });
}

// The value 7 is written after Boot and before the network starts, so finding 0 later proves that
// the start resets it. Each format then asks once for position 0, the identifier ending in "-1".
TEST_F(SecondNetworkAdapterTest, InitialisationStartsEveryRotationOverAndOpensTheGate) {
  Boot();
  for (const char* key : {"InterstitialID", "BannerID", "AppopenID", "BigbannerAdID", "RewardedAdID"}) {
    h.prefs().SetInt(key, 7);
  }
  EXPECT_FALSE(admob().HasAdmobInterstialAvaible()) << "not initialised: nothing to show, nothing loads";
  EXPECT_TRUE(second().requests().empty());
  StartSecondNetwork();
  for (const char* key : {"InterstitialID", "BannerID", "AppopenID", "BigbannerAdID", "RewardedAdID"}) {
    EXPECT_EQ(h.prefs().GetInt(key), 0) << key;
  }
  EXPECT_TRUE(IntitializeAdmobAds_Tq::IsFromAd);
  EXPECT_EQ(Units(second(), AdFormat::Banner), std::vector<std::string>{"net-banner-1"});
  EXPECT_EQ(Units(second(), AdFormat::Interstitial), std::vector<std::string>{"net-inter-1"});
  EXPECT_EQ(Units(second(), AdFormat::Rewarded), std::vector<std::string>{"net-rewarded-1"});
  EXPECT_EQ(Units(second(), AdFormat::AppOpen), std::vector<std::string>{"net-appopen-1"});
}

// Consent and family mode reach every request; the test switch swaps in the SDK's test units.
TEST_F(SecondNetworkAdapterTest, RequestsCarryNpaFamilyTagAndTestUnits) {
  // Consent and family mode are set before the network starts, because starting it already sends
  // the first requests.
  AdsInitilizer::PersonlizedAds = false;
  Boot([](AssignAdIds_Tq& f) { f.IsForFamily = true; });
  StartSecondNetwork();
  for (const auto& r : second().requests()) {
    SCOPED_TRACE(r.unit);
    if (r.format == AdFormat::AppOpen) {
      EXPECT_TRUE(r.extras.empty()) << "app-open requests carry no extra";
    } else {
      EXPECT_EQ(r.extras.at("npa"), "1");
    }
    EXPECT_TRUE(r.tagForUnderAgeOfConsent);
  }
  // The switches are changed with the network running, and the next requests follow them without a
  // restart.
  AdsInitilizer::PersonlizedAds = true;
  facade().IsForFamily = false;
  facade().AdmobTestIds = true;
  admob().RequestAdmobInterstitial();
  AppOpenAdManager::instance().LoadAd();
  // The two explicit calls made the last two entries, the interstitial at size - 2 and the
  // app-open ad at the end.
  const auto& last = second().requests()[second().requests().size() - 2];
  EXPECT_EQ(last.unit, SecondNetworkSdk::kTestInterstitialId);
  EXPECT_EQ(last.extras.at("npa"), "0");
  EXPECT_FALSE(last.tagForUnderAgeOfConsent);
  EXPECT_EQ(second().requests().back().unit, SecondNetworkSdk::kTestAppOpenId);
  EXPECT_EQ(admob().GetBannerID(), SecondNetworkSdk::kTestBannerId);
  EXPECT_EQ(admob().GetRewardedID(), SecondNetworkSdk::kTestRewardedId);
}

// Position 0 asks for "i1", its failure moves on to 1 and "i2", and the second failure leaves the
// position at 1 and sends no further request.
TEST_F(SecondNetworkAdapterTest, FailingLoadsWalkTheIdentifiersThenStop) {
  Configure(R"({"secondNetwork": {"interstitial": {"failingUnits": ["i1", "i2"]},
                                  "rewarded": {"failingUnits": ["r1", "r2"]}}})");
  Boot([](AssignAdIds_Tq& f) {
    f.InterIDs = {"i1", "i2"};
    f.RewardedIDs = {"r1", "r2"};
  });
  // Registers the receiver before the network starts, since the first rewarded load fails during
  // the start and its message would otherwise not be counted.
  RequestFromRequester();
  StartSecondNetwork();
  h.StepSeconds(1);
  EXPECT_EQ(Units(second(), AdFormat::Interstitial), (std::vector<std::string>{"i1", "i2"}));
  EXPECT_EQ(Units(second(), AdFormat::Rewarded), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(h.prefs().GetInt("InterstitialID"), 1);
  EXPECT_EQ(Count("RewardedVideoFailed"), 2) << "every failed rewarded load tells the requester";
  // An availability check loads again, from where the rotation stopped: the default, past the end.
  h.prefs().SetInt("InterstitialID", 2);
  EXPECT_FALSE(admob().HasAdmobInterstialAvaible());
  EXPECT_EQ(Units(second(), AdFormat::Interstitial).back(), "net-inter");
}

// Mediation is started first so that it can take over once both identifiers have failed. Each
// failed banner load reports "FailedShow", hence two.
TEST_F(SecondNetworkAdapterTest, TwoFailingBannerIdentifiersThenTheMediationBanner) {
  Configure(R"({"secondNetwork": {"banner": {"failingUnits": ["b1", "b2"]}}})");
  Boot([](AssignAdIds_Tq& f) { f.BannerIds = {"b1", "b2"}; });
  StartMediation();
  StartSecondNetwork();
  h.StepSeconds(1);
  EXPECT_EQ(Units(second(), AdFormat::Banner), (std::vector<std::string>{"b1", "b2"}));
  EXPECT_TRUE(mediation().BannerExists("med-banner"));
  int failedShows = 0;
  for (const auto& r : h.analytics().Of(AnalyticsSinkKind::EventReport)) {
    if (const auto* v = r.params.Find("Banner"); v && v->text == "FailedShow") ++failedShows;
  }
  EXPECT_EQ(failedShows, 2);
}

TEST_F(SecondNetworkAdapterTest, BannersOffNeverRequestOneAndLeaveBannerStatusOne) {
  Boot([](AssignAdIds_Tq& f) { f.showBanner = AssignAdIds_Tq::ShowBannerEnum::hideBanner; });
  StartSecondNetwork();
  h.StepSeconds(3.5);
  EXPECT_TRUE(Units(second(), AdFormat::Banner).empty());
  EXPECT_FALSE(admob().BannerStatus);
  // In this preference 1 stands for a banner that is not up and 0 for one that is, as the app-open
  // banner test also shows.
  EXPECT_EQ(h.prefs().GetInt("BannerStatus"), 1);
}

TEST_F(SecondNetworkAdapterTest, ARewardedVideoSendsVideoWatchesThenRewardedVideoFailed) {
  struct Case {
    const char* name;
    bool closeEarly;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"watched", false, {"VideoWatches", "RewardedVideoFailed"}},
      {"closed early", true, {"RewardedVideoFailed"}},
  };
  // Both cases share one session: the instance made in the first pass is still there in the
  // second, which therefore shows the video loaded after the first one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    received.clear();
    if (!IntitializeAdmobAds_Tq::_instance) {
      Boot();
      StartSecondNetwork();
    }
    // With autoClose off the video stays open until PressClose, so the early case can end it after
    // one second.
    second().simulator().autoClose = !c.closeEarly;
    ASSERT_TRUE(admob().HasRewardedAvaiable());
    RequestFromRequester();
    admob().ShowRewardedAd();
    h.StepSeconds(c.closeEarly ? 1 : 3.2);
    if (c.closeEarly) {
      ASSERT_TRUE(second().simulator().PressClose());
    }
    h.Step(2);
    EXPECT_EQ(received, c.expected);
    // The gate stays shut just after the close and opens again within the next 0.6 s.
    EXPECT_FALSE(IntitializeAdmobAds_Tq::IsFromAd);
    h.StepSeconds(0.6);
    EXPECT_TRUE(IntitializeAdmobAds_Tq::IsFromAd);
    EXPECT_EQ(h.prefs().GetInt("RewardedAdID"), 0);
  }
}

// Returning to the app right after an interstitial closes must not bring up a second full-screen
// ad. Once the half second is over, three returns, two in one frame and one while the ad shows,
// produce a single display and no failed attempt.
TEST_F(SecondNetworkAdapterTest, AnAppOpenAdFollowsAnInterstitialOnlyAfterHalfASecondAndNeverTwice) {
  Boot();
  StartSecondNetwork();
  GameObject& lock = *h.Find("Requester");
  // The requester is made the receiver for interstitials, so the close reaches it as "AdWatched".
  InterstitialBasedItemsUnlocking_Tq::callBackObjectForInter = &lock;
  ASSERT_TRUE(admob().HasAdmobInterstialAvaible());
  admob().ShowAdmobInterstialAd();
  h.Step();
  EXPECT_FALSE(IntitializeAdmobAds_Tq::IsFromAd);
  // The limit of 600 steps turns an ad that never closes into a failed assertion instead of an
  // endless loop.
  ASSERT_TRUE(h.StepUntil([&] { return !second().simulator().fullScreenShowing(); }, 600));
  h.Step();
  EXPECT_EQ(received, std::vector<std::string>{"AdWatched"});
  ReturnToApp();  // straight after the close
  h.Step();
  EXPECT_FALSE(AppOpenOnScreen(second()));
  EXPECT_TRUE(h.log().Contains("Is From Ad ? :  False"));

  h.StepSeconds(0.6);
  ReturnToApp();
  ReturnToApp();  // twice in one frame
  h.Step(2);
  EXPECT_TRUE(AppOpenOnScreen(second()));
  ReturnToApp();  // while it shows
  h.Step(2);
  EXPECT_EQ(h.log().Count(LogLevel::Info, "Displayed app open ad"), 1);
  EXPECT_EQ(h.log().Count(LogLevel::Error, "Failed to present"), 0);
  EXPECT_TRUE(AppOpenAdManager::instance().isShowingAd);
  ASSERT_TRUE(h.StepUntil([&] { return h.log().Contains("Closed app open ad"); }, 600));
  EXPECT_FALSE(AppOpenAdManager::instance().isShowingAd);
  h.Step(2);
  EXPECT_TRUE(AppOpenAdManager::instance().IsAdAvailable()) << "the next one is loaded";
}

// The saved status holds what the user had before the ad: 0 for a banner that was up, 1 for a
// hidden one. Hiding it for the ad leaves that value alone, and the close uses it to decide
// whether the banner returns.
TEST_F(SecondNetworkAdapterTest, TheBannerHidesDuringAnAppOpenAdAndComesBackOnlyIfItWasUp) {
  for (const bool bannerUp : {true, false}) {
    SCOPED_TRACE(bannerUp);
    if (!IntitializeAdmobAds_Tq::_instance) {
      Boot();
      StartSecondNetwork();
    }
    h.Step();
    if (bannerUp) facade().ShowBanner();
    else facade().HideBanner();
    ASSERT_EQ(facade().bannerShown(), bannerUp);
    ASSERT_TRUE(AppOpenAdManager::instance().IsAdAvailable());
    AppOpenAdManager::instance().ShowAdIfAvailable();
    h.Step(2);
    EXPECT_FALSE(facade().bannerShown());
    EXPECT_EQ(h.prefs().GetInt("BannerStatus"), bannerUp ? 0 : 1) << "kept across the ad";
    ASSERT_TRUE(h.StepUntil([&] { return !AppOpenAdManager::instance().isShowingAd; }, 600));
    EXPECT_EQ(facade().bannerShown(), bannerUp);
    EXPECT_TRUE(h.log().Contains(std::string(" temp value is :  ") + (bannerUp ? "0" : "1")));
    h.Step(2);  // the next app-open ad loads
  }
}

// Revenue carries the facade's default unit, not the one requested: the banner asked for
// "net-banner-1" but is reported as "net-banner". With the interstitial default cleared, its name
// is empty.
TEST_F(SecondNetworkAdapterTest, RevenueNamesTheDefaultUnitOrNothingWhenItIsUnset) {
  Boot([](AssignAdIds_Tq& f) { f.admobInterstial.clear(); });
  StartSecondNetwork();
  admob().ShowAdmobInterstialAd();
  h.StepSeconds(3);
  std::vector<std::pair<std::string, std::string>> seen;  // format, unit name
  for (const auto& r : h.analytics().Of(AnalyticsSinkKind::Revenue)) {
    const auto& p = r.params.entries();
    // Stops here on a different size, because the entries are read by position up to p[5].
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].value.text, "admob");
    EXPECT_EQ(p[1].value.text, "admob");
    EXPECT_EQ(p[5].value.text, "USD");
    seen.emplace_back(p[3].value.text, p[2].value.text);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"banner", "net-banner"}, {"interstitial", ""}}));
}

}  // namespace
}  // namespace fp::test
