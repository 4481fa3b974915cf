/*
 * Drives two simulated ad networks through a headless game harness and checks what the game gets
 * to hear and see. Config tests parse JSON straight into behaviour structs. The fixture tests set
 * a simulator's behaviour, load and show ads, and step frames, because results come out of the
 * stepping and not out of the load call. Handlers append to lists that are then compared whole, so
 * a missing, extra or reordered event fails. Behaviour has to be configured before the load it
 * should affect, and an ad has to be loaded before it is shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/sdk/AdSdkConfig.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SecondNetworkSdk.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// Good values are all in the mediation block and bad ones in the secondNetwork block, so one parse
// covers both. Bad fields do not make Parse return false: it succeeds, and the damage shows up in
// the warnings alone.
TEST(AdSdkConfigTest, ReadsEveryFieldAndKeepsDefaultsForWhatIsMissingOrWrong) {
  AdSdkConfig c;
  std::string error;
  LogCapture log;
  ASSERT_TRUE(AdSdkConfig::Parse(R"({
    "mediation": {"initLatency": 2, "interstitial": {"fillRate": 0.25, "loadLatency": 3, "errorCodes": [204, -1009],
                  "failingUnits": ["a", "b"], "revenue": 0.5, "adLength": 7, "showFailRate": 0.1, "closeDelay": 3}},
    "secondNetwork": {"rewarded": {"fillRate": 2, "adLength": "long", "errorCodes": [1, "x"]}, "appOpen": 3}
  })", "t", c, error)) << error;
  const AdFormatBehaviour& i = c.mediation.interstitial;
  EXPECT_DOUBLE_EQ(c.mediation.initLatency, 2);
  EXPECT_DOUBLE_EQ(i.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(i.loadLatency, 3);
  EXPECT_EQ(i.errorCodes, (std::vector<int>{204, -1009}));
  // failingUnits is a list of unit names: "b" is in it and "c" is not.
  EXPECT_TRUE(i.Fails("b"));
  EXPECT_FALSE(i.Fails("c"));
  EXPECT_DOUBLE_EQ(i.revenue, 0.5);
  EXPECT_DOUBLE_EQ(i.adLength, 7);
  EXPECT_DOUBLE_EQ(i.showFailRate, 0.1);
  EXPECT_DOUBLE_EQ(i.closeDelay, 3);
  // Out of range, wrong types: each logged, each keeps its default.
  const AdNetworkBehaviour defaults;
  EXPECT_DOUBLE_EQ(c.secondNetwork.rewarded.fillRate, defaults.rewarded.fillRate);
  EXPECT_DOUBLE_EQ(c.secondNetwork.rewarded.adLength, defaults.rewarded.adLength);
  // One wrong entry discards the whole list: [1, "x"] leaves no codes, not the 1 alone.
  EXPECT_TRUE(c.secondNetwork.rewarded.errorCodes.empty());
  EXPECT_DOUBLE_EQ(c.secondNetwork.appOpen.adLength, defaults.appOpen.adLength);
  // The four are fillRate 2, adLength "long", the errorCodes list with a text in it, and appOpen
  // given as a number instead of an object.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_DOUBLE_EQ(c.mediation.rewarded.fillRate, defaults.rewarded.fillRate) << "the default fills most requests";
  // A floor rather than an exact value, so the default can be tuned without touching this test.
  EXPECT_GE(defaults.interstitial.fillRate, 0.8);
}

// Covers an array, a cut-off object, empty text and a bare string. The error has to carry the
// source name passed to Parse, so that a reader can tell which document was refused.
TEST(AdSdkConfigTest, ADocumentThatIsNotAnObjectIsRefused) {
  for (const char* text : {"[1, 2]", "{\"mediation\": ", "", "\"x\""}) {
    SCOPED_TRACE(text);
    AdSdkConfig c;
    std::string error;
    EXPECT_FALSE(AdSdkConfig::Parse(text, "bad.json", c, error));
    EXPECT_NE(error.find("bad.json"), std::string::npos);
  }
  AdSdkConfig c;
  std::string error;
  EXPECT_FALSE(AdSdkConfig::LoadFile("/nonexistent/ads.json", c, error));
}

class AdSdkTest : public ::testing::Test {
 protected:
  // Gives the four formats the same fill rate and latency. With fill 1 and latency 0 a load is
  // ready after a single step, which the tests below count on. Rewarded ads last 2 seconds, and
  // the timings in the rewarded test are chosen around that.
  void Configure(MediationSdk& sdk, double fill, double latency = 0) {
    AdNetworkBehaviour b;
    b.initLatency = 0;
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
      b.For(f).fillRate = fill;
      b.For(f).loadLatency = latency;
    }
    b.rewarded.adLength = 2;
    sdk.simulator().Configure(b);
  }
  // Brings the SDK to the state where loads are accepted. The step is needed because
  // initialisation completes in a frame, not inside InitializeSdk; a load issued before it would
  // be dropped.
  MediationSdk& Started() {
    MediationSdk& sdk = h.engine().System<MediationSdk>();
    Configure(sdk, 1);
    sdk.InitializeSdk();
    h.Step();
    EXPECT_TRUE(sdk.IsInitialized());
    return sdk;
  }
  Harness h;
  std::vector<std::string> events;
};

// Handlers are added before the calls, so an event raised inside a call would show up at once in
// the checks that come before each step.
TEST_F(AdSdkTest, EventsArriveBetweenFramesNeverInsideTheCall) {
  MediationSdk& sdk = h.engine().System<MediationSdk>();
  Configure(sdk, 1);
  sdk.OnSdkInitialized.Add([&] { events.push_back("initialised"); });
  sdk.Interstitial.OnAdLoaded.Add([&](const std::string& unit, const MediationAdInfo&) { events.push_back("loaded " + unit); });
  sdk.LoadInterstitial("u");  // before initialisation: dropped
  sdk.InitializeSdk();
  EXPECT_TRUE(events.empty());
  h.Step();
  EXPECT_EQ(events, std::vector<std::string>{"initialised"});
  sdk.LoadInterstitial("u");
  sdk.LoadInterstitial("u");  // already loading
  EXPECT_EQ(events.size(), 1u);
  EXPECT_FALSE(sdk.IsInterstitialReady("u"));
  h.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"initialised", "loaded u"}));
  EXPECT_TRUE(sdk.IsInterstitialReady("u"));
  // Three load calls were made, but the one before initialisation and the repeat while loading do
  // not count.
  EXPECT_EQ(sdk.LoadCount(AdFormat::Interstitial), 1);
}

TEST_F(AdSdkTest, LoadLatencyFailingUnitsAndErrorCodesFollowTheConfiguration) {
  MediationSdk& sdk = Started();
  // Starts from the current behaviour and changes three fields, so the fill rate of 1 set by
  // Started stays. "broken" therefore fails because it is listed, and not by chance.
  AdNetworkBehaviour b = sdk.simulator().behaviour();
  b.interstitial.loadLatency = 1.5;
  b.interstitial.failingUnits = {"broken"};
  b.interstitial.errorCodes = {-1001};
  sdk.simulator().Configure(b);
  std::vector<std::pair<std::string, int>> outcomes;
  sdk.Interstitial.OnAdLoaded.Add([&](const std::string& u, const MediationAdInfo&) { outcomes.emplace_back(u, 0); });
  sdk.Interstitial.OnAdLoadFailed.Add(
      [&](const std::string& u, const MediationErrorInfo& e) { outcomes.emplace_back(u, static_cast<int>(e.Code)); });
  sdk.LoadInterstitial("broken");
  sdk.LoadInterstitial("fine");
  // 1.4 s is short of the 1.5 s latency. The further 0.2 s makes 1.6 s, so both results come in
  // the second stretch, in the order the loads were made.
  h.StepSeconds(1.4);
  EXPECT_TRUE(outcomes.empty());
  h.StepSeconds(0.2);
  EXPECT_EQ(outcomes, (std::vector<std::pair<std::string, int>>{{"broken", -1001}, {"fine", 0}}));
  EXPECT_STREQ(MediationErrorCodeName(MediationErrorCode::NetworkTimeout), "NetworkTimeout");
}

// Each run builds its own harness, so the seed is the only input and no random state carries over.
// The result is a string with one character per load, '1' for a fill and '0' for a failure.
TEST_F(AdSdkTest, TheSameSeedGivesTheSameFills) {
  auto run = [](uint32_t seed) {
    HarnessOptions o;
    o.seed = seed;
    Harness one(std::move(o));
    MediationSdk& sdk = one.engine().System<MediationSdk>();
    AdNetworkBehaviour b;
    b.initLatency = 0;
    b.interstitial.fillRate = 0.5;
    b.interstitial.loadLatency = 0;
    sdk.simulator().Configure(b);
    sdk.InitializeSdk();
    one.Step();
    std::string fills;
    sdk.Interstitial.OnAdLoaded.Add([&](const std::string&, const MediationAdInfo&) { fills += '1'; });
    sdk.Interstitial.OnAdLoadFailed.Add([&](const std::string&, const MediationErrorInfo&) { fills += '0'; });
    for (int i = 0; i < 24; ++i) {
      // A new unit name each time, since a unit that is already loading would be ignored and leave
      // a gap in the string.
      sdk.LoadInterstitial("u" + std::to_string(i));
      one.Step();
    }
    return fills;
  };
  const std::string first = run(7);
  EXPECT_EQ(first.size(), 24u);
  EXPECT_EQ(run(7), first);
  // At a fill rate of 0.5 both outcomes should occur. Without these two checks a simulator that
  // ignored the rate would still give equal strings.
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_NE(first.find('1'), std::string::npos);
}

// A rewarded ad grants only at the end of its countdown; closed earlier it grants nothing.
TEST_F(AdSdkTest, ARewardedAdGrantsOnlyWhenWatchedToTheEnd) {
  // Both cases run against the same SDK and the same unit, so the second one also shows that a
  // used unit can be loaded again.
  struct Case {
    const char* name;
    double closeAfter;  // < 0: let it close itself
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"watched", -1, {"displayed", "revenue", "reward", "hidden"}},
      {"closed early", 1.0, {"displayed", "revenue", "hidden"}},
  };
  MediationSdk& sdk = Started();
  MediationFormatEvents& ev = sdk.Rewarded;
  // Builds a handler that records one fixed word. The word is captured by value because the
  // parameter is gone once note returns, while the handler runs later.
  auto note = [&](const char* what) { return [&, what](const std::string&, const MediationAdInfo&) { events.push_back(what); }; };
  ev.OnAdDisplayed.Add(note("displayed"));
  ev.OnAdRevenuePaid.Add(note("revenue"));
  ev.OnAdHidden.Add(note("hidden"));
  ev.OnAdReceivedReward.Add([&](const std::string&, const MediationReward&, const MediationAdInfo&) { events.push_back("reward"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Set on each turn, since the simulator keeps the value from the case before.
    sdk.simulator().autoClose = c.closeAfter < 0;
    sdk.LoadRewardedAd("r");
    h.Step();
    ASSERT_TRUE(sdk.IsRewardedAdReady("r"));
    sdk.ShowRewardedAd("r");
    EXPECT_FALSE(sdk.IsRewardedAdReady("r")) << "a shown ad is used up";
    if (c.closeAfter >= 0) {
      // Closing at 1.0 s falls inside the 2 s ad. Revenue is still expected, because it is paid
      // for the display and not for the full watch.
      h.StepSeconds(c.closeAfter);
      ASSERT_TRUE(sdk.simulator().PressClose());
    }
    // 2.5 s outlasts the 2 s ad. The watched case reaches its reward and closes itself here; in
    // the early case the same wait proves that no reward arrives late.
    h.StepSeconds(2.5);
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(sdk.simulator().fullScreenShowing());
  }
}

TEST_F(AdSdkTest, AFullScreenAdTakesThePointerAndItsCloseButtonClosesIt) {
  MediationSdk& sdk = Started();
  // Keeps the ad up until it is closed by hand, so the steps below cannot run out its time.
  sdk.simulator().autoClose = false;
  int clicks = 0, hidden = 0;
  sdk.Interstitial.OnAdClicked.Add([&](const std::string&, const MediationAdInfo&) { ++clicks; });
  sdk.Interstitial.OnAdHidden.Add([&](const std::string&, const MediationAdInfo&) { ++hidden; });
  sdk.ShowInterstitial("i");  // not loaded: a display failure, nothing on screen
  EXPECT_FALSE(sdk.simulator().fullScreenShowing());
  sdk.LoadInterstitial("i");
  h.Step();
  sdk.ShowInterstitial("i");
  ASSERT_EQ(sdk.simulator().OnScreen().size(), 1u);
  // A copy, so the close button's rectangle can still be used after the frames that follow.
  const AdPlaceholder shown = sdk.simulator().OnScreen()[0];
  EXPECT_EQ(shown.format, AdFormat::Interstitial);
  EXPECT_EQ(shown.unit, "i");

  h.Press({540, 600});  // on the ad's body: a click, and the game sees nothing
  h.Step();
  EXPECT_FALSE(h.engine().input().down());
  h.Release();
  h.Step();
  EXPECT_FALSE(h.engine().input().up());
  h.Step();
  // One press and release on the body is one click, and it does not close the ad.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(sdk.simulator().fullScreenShowing());

  const AdRect& x = shown.closeButton;
  // Aims at the centre of the close button, using the real pointer path rather than PressClose.
  h.Press({x.x + x.w / 2, x.y + x.h / 2});
  h.Step();
  h.Release();
  h.Step(2);
  EXPECT_FALSE(sdk.simulator().fullScreenShowing());
  EXPECT_EQ(hidden, 1);
  // The same point that the ad swallowed earlier, so the ad's absence is what makes the
  // difference.
  h.Press({540, 600});  // the game has the pointer again
  h.Step();
  EXPECT_TRUE(h.engine().input().down());
}

// Follows a press across the border between game and ad in both directions. A press the game has
// already seen must be ended for it, or the button would stay held. A press that began on an ad
// must not reach the game at all.
TEST_F(AdSdkTest, APressAnAdTookIsCancelledForTheGameAndABannerKeepsItsOwnPresses) {
  int clicks = 0;
  h.Register("S", [&clicks](Scene& s) {
    Canvas& canvas = Canvas::Create(s, "Canvas");
    GameObject& btn = s.CreateUIObject("Btn", &canvas.transform());
    btn.rectTransform()->sizeDelta = {400, 150};
    btn.AddComponent<Image>();
    btn.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
  });
  h.Load("S");
  MediationSdk& sdk = Started();
  sdk.simulator().autoClose = false;
  InputState& in = h.engine().input();
  sdk.LoadInterstitial("i");
  h.Step();

  // The screen is held on a button when an ad comes up; the finger lifts over the ad.
  const Vector2 at = h.ScreenPositionOf(*h.Find("Canvas/Btn"));
  h.Press(at);
  h.Step();
  // Confirms that the game owns the press before the ad appears; without that there would be
  // nothing to cancel.
  ASSERT_TRUE(in.down());
  sdk.ShowInterstitial("i");
  h.Release();
  h.Step();
  // While the ad is up the game is told neither that the press ended nor that it goes on. The end
  // is held back until the ad has closed.
  EXPECT_FALSE(in.up());
  EXPECT_FALSE(in.held());
  // Closes through the simulator instead of the pointer, so no second press mixes with the one
  // under test.
  ASSERT_TRUE(sdk.simulator().PressClose());
  h.Step();  // the game sees the press end, as a cancel: the button is not clicked
  EXPECT_TRUE(in.up());
  EXPECT_TRUE(in.upIsCancel());
  EXPECT_EQ(clicks, 0);
  h.Step();
  // The cancelled release lasts one frame, like an ordinary one.
  EXPECT_FALSE(in.up());
  EXPECT_TRUE(h.Click("Canvas/Btn"));  // and the next tap is an ordinary click
  EXPECT_EQ(clicks, 1);

  // A press that starts on a banner is the banner's, even when it is released off the strip.
  sdk.CreateBanner("b", MediationSdk::BannerPosition::BottomCenter);
  sdk.ShowBanner("b");
  h.Step();
  ASSERT_EQ(sdk.simulator().OnScreen().size(), 1u);
  const AdRect strip = sdk.simulator().OnScreen()[0].area;
  // The first turn releases in the middle of the strip, the second at y = 900, away from it. The
  // game must see neither press.
  for (const float releaseY : {strip.y + strip.h / 2, 900.f}) {
    h.Press({strip.x + strip.w / 2, strip.y + strip.h / 2});
    h.Step();
    EXPECT_FALSE(in.down());
    // Moves the pointer while it is still held. On the first turn this is the same spot, on the
    // second it is a drag off the banner.
    h.Press({strip.x + strip.w / 2, releaseY});
    h.Step();
    h.Release();
    h.Step();
    EXPECT_FALSE(in.up());
  }
  EXPECT_EQ(sdk.simulator().bannerTaps(), 1) << "only the release on the strip is a tap";
  h.Press({540, 900});
  h.Step();
  EXPECT_TRUE(in.down()) << "the game has the pointer again";
}

// With a fill rate of 0, nothing but the test unit can load. The three units take three different
// paths: the test unit ignores the rate, the empty unit fails with code 1, and the ordinary one
// fails with code 3 for want of a fill.
TEST_F(AdSdkTest, SecondNetworkTestUnitsAlwaysFillAndAnUnsetUnitNeverDoes) {
  SecondNetworkSdk& sdk = h.engine().System<SecondNetworkSdk>();
  AdNetworkBehaviour b;
  b.interstitial.fillRate = 0;
  b.interstitial.loadLatency = 0;
  sdk.simulator().Configure(b);
  std::vector<std::string> outcomes;
  std::vector<std::shared_ptr<SecondNetworkAd>> ads;
  for (const char* unit : {SecondNetworkSdk::kTestInterstitialId, "", "real-unit"}) {
    auto ad = sdk.CreateInterstitial(unit);
    ad->OnAdLoaded.Add([&outcomes, unit] { outcomes.push_back(std::string(unit) + " loaded"); });
    ad->OnAdFailedToLoad.Add([&outcomes, unit](const SecondNetworkError& e) {
      outcomes.push_back(std::string(unit) + " failed " + std::to_string(e.code));
    });
    ad->Load(SecondNetworkRequest{}.AddExtra("npa", "1"));
    // Keeps the ads beyond the loop, since the first one is shown after the results are in.
    ads.push_back(ad);
  }
  h.Step(2);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"test/sim-interstitial loaded", " failed 1", "real-unit failed 3"}));
  // The request with the empty unit is recorded too, although it fails.
  ASSERT_EQ(sdk.requests().size(), 3u);
  EXPECT_EQ(sdk.requests()[0].extras.at("npa"), "1");
  ads[0]->Show();
  ASSERT_EQ(sdk.simulator().OnScreen().size(), 1u);
  EXPECT_TRUE(sdk.simulator().OnScreen()[0].testAd);
}

// An interstitial is asked for again after every level: a long game keeps only the latest
// requests, the newest last.
TEST_F(AdSdkTest, SecondNetworkKeepsOnlyTheLatestRequests) {
  SecondNetworkSdk& sdk = h.engine().System<SecondNetworkSdk>();
  constexpr int kLoads = 3000;
  for (int i = 1; i <= kLoads; ++i) {
    sdk.CreateInterstitial("unit-" + std::to_string(i))->Load(SecondNetworkRequest{});
  }
  // The size may float between one and two times the limit, which leaves room for trimming in
  // batches instead of on each load. No frame is stepped, so the record is made by Load itself.
  EXPECT_GE(sdk.requests().size(), SecondNetworkSdk::kKeptRequests);
  EXPECT_LE(sdk.requests().size(), 2 * SecondNetworkSdk::kKeptRequests);
  EXPECT_EQ(sdk.requests().back().unit, "unit-" + std::to_string(kLoads));
  // Ties the oldest entry to the size: if 1500 were kept, the front would have to be unit-1501 and
  // the back unit-3000.
  EXPECT_EQ(sdk.requests().front().unit, "unit-" + std::to_string(kLoads - sdk.requests().size() + 1)) << "none skipped";
}

TEST_F(AdSdkTest, ABannerHiddenBeforeItsLoadStaysHiddenUntilShown) {
  SecondNetworkSdk& sdk = h.engine().System<SecondNetworkSdk>();
  AdNetworkBehaviour b;
  b.banner.fillRate = 1;
  b.banner.loadLatency = 0.5;
  sdk.simulator().Configure(b);
  auto banner = sdk.CreateBanner("b", SecondNetworkBannerSize::Standard, SecondNetworkAdPosition::Bottom);
  banner->Load({});
  // Comes while the 0.5 s load is still running, so the wish to stay hidden has to be remembered
  // until the load completes.
  banner->Hide();
  h.StepSeconds(1);
  ASSERT_TRUE(banner->IsLoaded());
  EXPECT_FALSE(banner->visible());
  banner->Show();
  EXPECT_TRUE(banner->visible());
  // Copied before Destroy, which takes the strip off the screen. A bottom banner starts at y = 0,
  // so y grows upwards, and it is centred on x = 540.
  const AdPlaceholder strip = sdk.simulator().OnScreen().at(0);
  EXPECT_FLOAT_EQ(strip.area.y, 0);
  EXPECT_FLOAT_EQ(strip.area.x + strip.area.w / 2, 540);
  banner->Destroy();
  EXPECT_TRUE(sdk.simulator().OnScreen().empty());
}

// The handlers capture the fixture and not the ad, so they hold no reference to it. After Destroy
// and reset the test has no handle left, yet the ad on screen must still run its 1 s and report
// its end.
TEST_F(AdSdkTest, ASecondNetworkAdOnScreenStillClosesAfterItsOwnerLetItGo) {
  SecondNetworkSdk& sdk = h.engine().System<SecondNetworkSdk>();
  AdNetworkBehaviour b;
  b.rewarded.fillRate = 1;
  b.rewarded.loadLatency = 0;
  b.rewarded.adLength = 1;
  sdk.simulator().Configure(b);
  auto ad = sdk.CreateRewarded("r");
  ad->OnUserEarnedReward.Add([&](const SecondNetworkReward&) { events.push_back("reward"); });
  ad->OnAdClosed.Add([&] { events.push_back("closed"); });
  ad->OnPaidEvent.Add([&](const SecondNetworkAdValue& v) { events.push_back("paid " + std::to_string(v.valueMicros)); });
  ad->Load({});
  h.Step();
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  ad->Destroy();
  ad.reset();
  h.StepSeconds(1.5);
  // The value is reported in millionths: a revenue of 0.5 would give 500000. Payment comes with
  // the display, then the reward, then the close.
  EXPECT_EQ(events, (std::vector<std::string>{"paid " + std::to_string(std::llround(b.rewarded.revenue * 1e6)), "reward",
                                              "closed"}));
}

}  // namespace
}  // namespace fp::test
