// The ad framework's analytics reports: ad events and routing texts, revenue, retention,
// rewarded-ad clicks, user-interface design events and the start of the sinks.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ads/AssignAdIds_Tq.h"
#include "ads/DateValue.h"
#include "ads/DesignEventsStarter.h"
#include "ads/EventReporting.h"
#include "ads/GAEvents.h"
#include "ads/RevenueAnalyticsStarter.h"
#include "ads/SendAnalyticsDetails.h"
#include "platform/device/Device.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

using AdType = EventReporting::AdType;
using AdAction = EventReporting::AdAction;

// Text of one recorded event's parameters: {k: v, k: {k: v}}.
std::string Flat(const AnalyticsParams& p);
// Recurses into maps, so nested parameters come out as nested braces. The text starts with one
// brace, so a length above 1 means an entry was already written and a comma is due. Numbers get a
// # in front and six decimals, which tells the number 1, written #1.000000, from the text "1".
std::string FlatEntries(const std::vector<AnalyticsEntry>& entries) {
  std::string out = "{";
  for (const AnalyticsEntry& e : entries) {
    if (out.size() > 1) out += ", ";
    out += e.key + ": ";
    if (e.value.kind == AnalyticsValue::Kind::Map) {
      out += FlatEntries(e.value.map);
    } else if (e.value.kind == AnalyticsValue::Kind::Number) {
      out += "#" + std::to_string(e.value.number);
    } else {
      out += e.value.text;
    }
  }
  return out + "}";
}
std::string Flat(const AnalyticsParams& p) { return FlatEntries(p.entries()); }

TEST(EventReportingTest, AdEventsCarryTheTypeAndActionTextsToBothSinks) {
  struct Case {
    AdAction action;
    AdType type;
    const char* params;
  };
  const Case cases[] = {
      {AdAction::Request, AdType::Interstitial, "{Interstitial: Request}"},
      {AdAction::Loaded, AdType::RewardedVideo, "{RewardedVideo: Loaded}"},
      {AdAction::FailedShow, AdType::Banner, "{Banner: FailedShow}"},
      {AdAction::Show, AdType::Banner, "{Banner: Show}"},
      {AdAction::Clicked, AdType::Interstitial, "{Interstitial: Clicked}"},
      {AdAction::RewardReceived, AdType::RewardedVideo, "{RewardedVideo: RewardReceived}"},
  };
  // Each case has its own harness, so its two records sit at indexes 0 and 1: the event report
  // comes first, the design event second.
  for (const Case& c : cases) {
    Harness h;
    EventReporting::ReportAdEvent(c.action, c.type, "null", "null");
    ASSERT_EQ(h.analytics().records.size(), 2u);
    const RecordedAnalytics& report = h.analytics().records[0];
    EXPECT_EQ(report.sink, AnalyticsSinkKind::EventReport);
    EXPECT_EQ(report.name, "Ads");
    EXPECT_EQ(Flat(report.params), c.params);
    const RecordedAnalytics& design = h.analytics().records[1];
    EXPECT_EQ(design.kind, "ad");
    // The design sink receives the enum values as plain numbers, while the event report above
    // carries their texts.
    EXPECT_EQ(design.action, static_cast<int>(c.action));
    EXPECT_EQ(design.type, static_cast<int>(c.type));
    EXPECT_EQ(design.sdkName, "null");
    EXPECT_EQ(design.placement, "null");
    EXPECT_TRUE(h.log().Contains(std::string("Ads : ") + c.params));
  }
}

TEST(EventReportingTest, RoutingTextsNestUnderMaxAdsThroughRemoteAndReachNoDesignSink) {
  Harness h;
  EventReporting::MaxOrAdmob(AdType::RewardedVideo, "MaxRewardedRequested");
  EventReporting::MaxOrAdmob(AdType::Interstitial, "IronSourceFailed");
  // Two calls leave two records in all, which proves that no design event was sent beside the
  // reports.
  ASSERT_EQ(h.analytics().records.size(), 2u);
  EXPECT_EQ(h.analytics().records[0].name, "Ads");
  EXPECT_EQ(Flat(h.analytics().records[0].params), "{MaxAdsThroughRemote: {RewardedVideo: MaxRewardedRequested}}");
  EXPECT_EQ(Flat(h.analytics().records[1].params), "{MaxAdsThroughRemote: {Interstitial: IronSourceFailed}}");
}

TEST(EventReportingTest, RevenueHasSixOrderedParametersAndAnEmptyUnitStaysEmpty) {
  Harness h;
  EventReporting::AdImpression("admob", "admob", "", "rewarded", 0.0125);
  auto revenue = h.analytics().Of(AnalyticsSinkKind::Revenue);
  ASSERT_EQ(revenue.size(), 1u);
  EXPECT_EQ(revenue[0].name, "ad_impression");
  // The comparison fixes the order of the parameters as well as their values. The empty unit name
  // keeps its key, and the value is sent as a number, not as text.
  EXPECT_EQ(Flat(revenue[0].params),
            "{ad_platform: admob, ad_source: admob, ad_unit_name: , ad_format: rewarded, value: #0.012500, currency: USD}");
}

TEST(EventReportingTest, AMissingSinkDropsItsPartOnly) {
  Harness h;
  // With all four sinks absent, both calls must return without a record and without an error in
  // the log.
  h.engine().System<Analytics>().Install({nullptr, nullptr, nullptr, nullptr});
  EventReporting::ReportAdEvent(AdAction::Show, AdType::Banner, "null", "null");
  EventReporting::AdImpression("AppLovin", "net", "unit", "INTER", 1);
  EXPECT_TRUE(h.analytics().records.empty());
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

// The facade on a first scene, with a settable wall clock.
class RetentionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock reads `now` at every call, so a test moves time on by changing that field.
    h.engine().System<Device>().wallClock = [this] { return now; };
    h.Register("First", [](Scene& s) { s.CreateObject("AdsManager").AddComponent<AssignAdIds_Tq>(); });
  }
  // Collects the retention texts in the order they were sent. An event without the "AssignAdIds"
  // parameter adds nothing, so it shows up as a value missing from the expected list.
  std::vector<std::string> RetentionValues() {
    std::vector<std::string> out;
    for (const auto& r : h.analytics().Of(AnalyticsSinkKind::Engine)) {
      if (r.name != "Self Retention") continue;
      EXPECT_EQ(r.params.size(), 1u);
      if (const AnalyticsValue* v = r.params.Find("AssignAdIds")) out.push_back(v->text);
    }
    return out;
  }
  Harness h;
  std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1'767'225'600);  // 2026-01-01
};

TEST_F(RetentionTest, TheFirstLaunchSendsZeroAndWritesTheStartDateOnce) {
  h.Load("First");
  h.Step();
  EXPECT_EQ(RetentionValues(), (std::vector<std::string>{"0.000000"}));
  const std::string stored = h.prefs().GetString("StartDate");
  EXPECT_EQ(DateValue::Parse(stored), DateValue::FromTime(now));

  // The value counts days with their fraction: 49 hours divided by 24 is 2.041667. The stored
  // start date must stay as the first launch wrote it, or the count would begin again.
  now += std::chrono::hours(49);  // two days and an hour later
  AssignAdIds_Tq::instance->SendRetentionAnalytics();
  EXPECT_EQ(RetentionValues().back(), "2.041667");
  EXPECT_EQ(h.prefs().GetString("StartDate"), stored);
}

TEST_F(RetentionTest, ADamagedStartDateIsLoggedAndCountsFromNow) {
  // The damaged values include a word, a negative number and a number too large for 64 bits. Each
  // must give one logged error, a retention of zero and a start date rewritten to the current
  // time.
  for (const char* bad : {"yesterday", "-5", "99999999999999999999", ""}) {
    h.prefs().SetString("StartDate", bad);
    h.analytics().records.clear();
    h.log().Clear();
    // The facade outlives scene loads, so the static reference is dropped before each reload to
    // let the newly built facade take its place.
    AssignAdIds_Tq::instance.reset();
    h.Load("First");
    h.Step();
    EXPECT_EQ(RetentionValues(), (std::vector<std::string>{"0.000000"})) << bad;
    EXPECT_EQ(h.log().Count(LogLevel::Error, "StartDate"), 1) << bad;
    EXPECT_EQ(DateValue::Parse(h.prefs().GetString("StartDate")), DateValue::FromTime(now)) << bad;
  }
}

TEST(SendAnalyticsDetailsTest, EachClickReportsTheSceneNameAndReason) {
  Harness h;
  h.Register("First", [](Scene& s) {
    s.CreateObject("AdsManager").AddComponent<AssignAdIds_Tq>();
    GameObject& btn = s.CreateUIObject("FreeCoinsBtn");
    btn.AddComponent<Button>();
    SendAnalyticsDetails& d = btn.AddComponent<SendAnalyticsDetails>();
    d.SceneName = "MainMenu";
    d.ReasonForCallingAd = "FreeCoins";
  });
  h.Load("First");
  h.Step();
  // The facade's own start sends a retention event to the same sink, which would otherwise be
  // counted with the clicks.
  h.analytics().records.clear();
  auto* button = h.Get<Button>("FreeCoinsBtn");
  button->Click();
  button->Click();
  auto engine = h.analytics().Of(AnalyticsSinkKind::Engine);
  ASSERT_EQ(engine.size(), 2u);
  EXPECT_EQ(engine[0].name, "RewardedAd");
  EXPECT_EQ(Flat(engine[0].params), "{MainMenu: FreeCoins}");
}

// A panel named SettingsPanel with a CloseBtn inside, and a canvas panel, in "JuiceMaking".
class GAEventsTest : public ::testing::Test {
 protected:
  // LooseBtn has no panel above it, so its clicks are expected under "Main Scene". The panel is
  // hidden last, once its button is in place, so that each test opens it itself and sees the
  // event.
  void SetUp() override {
    h.Register("JuiceMaking", [](Scene& s) {
      s.CreateObject("Starter").AddComponent<DesignEventsStarter>();
      GameObject& canvas = s.CreateUIObject("MainCanvas");
      canvas.AddComponent<GAEvents>();
      GameObject& panel = s.CreateUIObject("SettingsPanel", &canvas.transform());
      panel.AddComponent<GAEvents>();
      GameObject& close = s.CreateUIObject("CloseBtn", &panel.transform());
      close.AddComponent<Button>();
      close.AddComponent<GAEvents>();
      GameObject& loose = s.CreateUIObject("LooseBtn");
      loose.AddComponent<Button>();
      loose.AddComponent<GAEvents>();
      panel.SetActive(false);
    });
  }
  // Ad events reach the same sink under another kind and are left out; the design events that
  // remain must carry a value of 0.
  std::vector<std::string> Designs() {
    std::vector<std::string> out;
    for (const auto& r : h.analytics().Of(AnalyticsSinkKind::Design)) {
      if (r.kind != "design") continue;
      out.push_back(r.name);
      EXPECT_EQ(r.value, 0.0f);
    }
    return out;
  }
  Harness h;
};

TEST_F(GAEventsTest, PanelsReportOpenAndCloseButtonsTheirClicksUnderTheNearestPanel) {
  h.Load("JuiceMaking");
  h.Step();
  GameObject* panel = h.Find("MainCanvas/SettingsPanel");
  panel->SetActive(true);
  h.Get<Button>("MainCanvas/SettingsPanel/CloseBtn")->Click();
  h.Get<Button>("LooseBtn")->Click();
  panel->SetActive(false);
  // The canvas enabled before the design SDK started: dropped.
  EXPECT_EQ(Designs(), (std::vector<std::string>{
                           "UI: JuiceMaking: SettingsPanel: Opens",
                           "UI: JuiceMaking: SettingsPanel: CloseBtn_ButtonClick",
                           "UI: JuiceMaking: Main Scene: LooseBtn_ButtonClick",
                           "UI: JuiceMaking: SettingsPanel: close",
                       }));
  h.Find("MainCanvas")->SetActive(false);
  // Hiding the canvas reports its close at once, with no step in between. The panel inside was
  // closed before, so the canvas's own event is the last one.
  EXPECT_EQ(Designs().back(), "UI: JuiceMaking: Main Scene: close");
}

TEST_F(GAEventsTest, AButtonGainsAClickHandlerOnEveryEnable) {
  h.Load("JuiceMaking");
  h.Step();
  GameObject* panel = h.Find("MainCanvas/SettingsPanel");
  // The panel is opened twice, so CloseBtn is enabled twice and gains two handlers, as hiding the
  // panel removes none. The one click below therefore reports twice.
  panel->SetActive(true);
  panel->SetActive(false);
  panel->SetActive(true);
  // Drops the open and close events of the panel, so that only the click is compared.
  h.analytics().records.clear();
  h.Get<Button>("MainCanvas/SettingsPanel/CloseBtn")->Click();
  EXPECT_EQ(Designs(), (std::vector<std::string>(2, "UI: JuiceMaking: SettingsPanel: CloseBtn_ButtonClick")));
}

TEST_F(GAEventsTest, CustomNamesReplaceTheDerivedOnes) {
  h.Load("JuiceMaking");
  h.Step();
  auto* e = h.Get<GAEvents>("LooseBtn");
  // Each flag switches one part of the name to its custom text. The prefix ends in an underscore
  // because the action follows it directly, as in "CloseBtn_ButtonClick".
  e->customSceen = e->customPanel = e->customButton = true;
  e->CustomSceenName = "Shop";
  e->customPanelName = "Offers";
  e->customButtonName = "Buy";
  EXPECT_EQ(e->BuildPrefix(), "UI: Shop: Offers: Buy_");
  // Read after BuildPrefix, which also leaves the panel's name in this field.
  EXPECT_EQ(e->TempPanelname, "Offers");
}

TEST(RevenueAnalyticsStarterTest, WaitsForTheNetworkEveryMinuteThenEnablesCollectionOnce) {
  Harness h;
  h.SetFrameTime(0.5);
  h.engine().System<Device>().reachability().Override(NetworkReachability::NotReachable);
  h.Register("First", [](Scene& s) { s.CreateObject("Revenue").AddComponent<RevenueAnalyticsStarter>(); });
  h.Load("First");
  h.Step();
  // The network is checked at the start and then every 60 seconds, so two checks have failed by
  // now and the next is due at 120 s.
  h.StepSeconds(90);
  EXPECT_TRUE(h.analytics().Of(AnalyticsSinkKind::Revenue).empty());
  h.engine().System<Device>().reachability().Override(NetworkReachability::ReachableViaLocalAreaNetwork);
  h.StepSeconds(29);  // the check at 120 s has not come yet
  EXPECT_TRUE(h.analytics().Of(AnalyticsSinkKind::Revenue).empty());
  // The waits so far add up to 119.5 s with the first half-second step, so these two seconds carry
  // the run past the check at 120 s.
  h.StepSeconds(2);
  auto revenue = h.analytics().Of(AnalyticsSinkKind::Revenue);
  ASSERT_EQ(revenue.size(), 2u);
  EXPECT_EQ(revenue[0].kind, "check-dependencies");
  EXPECT_EQ(revenue[1].kind, "enable-collection");
  // Two more minutes would bring further checks if the waiting went on; the count staying at 2
  // shows that it ended with the first success.
  h.StepSeconds(120);
  EXPECT_EQ(h.analytics().Of(AnalyticsSinkKind::Revenue).size(), 2u);
}

}  // namespace
}  // namespace fp::test
