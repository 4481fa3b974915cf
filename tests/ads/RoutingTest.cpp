// Request routing behind the facade: the connectivity probe, the rewarded-video dispatcher
// with its toasts and routing reports, interstitial requests, and the framework lock overlays,
// on both simulated ad networks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdNetworkFixture.h"
#include "ads/AdsCallerMid.h"
#include "ads/AdsCaller_Tq.h"
#include "ads/CheckInternetConnectivity_Tq.h"
#include "ads/DestroyableInterstitialAdCaller_Tq.h"
#include "ads/DestroyableRewardedAdCaller_Tq.h"
#include "ads/InterstitialBasedItemsUnlocking_Tq.h"
#include "ads/RewardVideoAdCaller_Tq.h"
#include "ads/WatchRewardedVideoAd_Tq.h"
#include "platform/device/Device.h"
#include "platform/sdk/RemoteSettings.h"
#include "platform/ui/Button.h"

namespace fp::test {
namespace {

// Puts a probe, a facade caller, a reward button and an AdsCallerMid into the booted scene, and
// stands in for the ping itself. A test sets pingMs, calls Start, triggers a request and then lets
// the probe finish with Probe. What happened is read back from analytics, from the toast history
// and from calls, which the button's success and failure lists fill.
class RoutingTest : public AdNetworkFixture {
 protected:
  // The base SetUp has to run first because the engine behind h is used here. The starter reads
  // pingMs each time a ping begins, so a test can change the reply time without installing a new
  // starter.
  void SetUp() override {
    AdNetworkFixture::SetUp();
    Device& device = h.engine().System<Device>();
    device.SetPingStarter([this](const std::string& ip, double) {
      ++pings;
      auto p = PingOperation::Scripted(ip);
      // A negative pingMs leaves the operation unanswered, which plays a lost ping; 0 or more
      // answers with that many milliseconds.
      if (pingMs >= 0) p->Answer(pingMs);
      return p;
    });
  }

  // The scene with the probe, a reward button and an interstitial caller; both networks up.
  void Start(bool mediationUp = true, bool secondUp = true) {
    // Runs during Boot with the facade in hand, so the components exist before either network
    // starts. The lambdas stored in the reward lists capture this and write to calls.
    Boot([this](AssignAdIds_Tq& f) {
      f.gameObject().AddComponent<CheckInternetConnectivity_Tq>();
      f.gameObject().AddComponent<InterstitialBasedItemsUnlocking_Tq>();
      GameObject& own = f.gameObject().scene().CreateObject("FacadeCaller");
      // The object stays inactive until isSplash is set, so that activation already finds the flag
      // true. Added to an active object, the caller could act on the default first.
      own.SetActive(false);
      AdsCaller_Tq& caller = own.AddComponent<AdsCaller_Tq>();
      caller.isSplash = true;  // fires only when asked
      own.SetActive(true);
      f.adCaller = &caller;
      GameObject& btn = f.gameObject().scene().CreateUIObject("RewardBtn");
      RewardVideoAdCaller_Tq& reward = btn.AddComponent<RewardVideoAdCaller_Tq>();
      reward.RewardInteger = 2;
      reward.OnWatchVideoSuccess.push_back([this] { calls.push_back("granted"); });
      reward.OnWatchVideoFailed.push_back([this] { calls.push_back("failed"); });
      f.gameObject().scene().CreateObject("Mid").AddComponent<AdsCallerMid>();
    });
    if (mediationUp) StartMediation();
    if (secondUp) StartSecondNetwork();
    // Booting and starting the networks may leave records and pings of their own. They are dropped
    // here so that Routing, Requests and pings describe just what the test triggers.
    h.analytics().records.clear();
    pings = 0;
  }
  // Looks the button up on each call and dereferences the result, so Start must have run first.
  RewardVideoAdCaller_Tq& reward() { return *h.Get<RewardVideoAdCaller_Tq>("RewardBtn"); }
  // The routing texts reported so far, in order.
  std::vector<std::string> Routing() {
    // Keeps the reports named "Ads" whose MaxAdsThroughRemote value is a non-empty map and takes
    // the text of its first entry. The second network's outcomes travel under the same parameter,
    // which is why AdmobShow and AdmobRewardedFailed turn up in this list too.
    std::vector<std::string> out;
    for (const auto& r : h.analytics().Of(AnalyticsSinkKind::EventReport)) {
      const AnalyticsValue* v = r.params.Find("MaxAdsThroughRemote");
      if (r.name == "Ads" && v && !v->map.empty()) out.push_back(v->map[0].value.text);
    }
    return out;
  }
  // Counts the "Ads" reports in which the parameter named by type has the plain text "Request".
  // These are separate from the routing texts, so a test can find one kind present and the other
  // absent.
  int Requests(const char* type) {
    int n = 0;
    for (const auto& r : h.analytics().Of(AnalyticsSinkKind::EventReport)) {
      const AnalyticsValue* v = r.params.Find(type);
      if (r.name == "Ads" && v && v->text == "Request") ++n;
    }
    return n;
  }
  // The history is oldest first, so back() is the newest toast.
  const std::vector<std::string>& Toasts() { return h.engine().System<Device>().toast().history(); }
  void Probe() { h.StepSeconds(0.1); }  // the probe looks every 0.05 s

  // Reply time in milliseconds, or negative for no reply. The default of 40 passes the probe,
  // while 120 counts as a failure.
  int pingMs = 40;
  // Pings begun since Start last reset the count.
  int pings = 0;
  // Outcomes of the reward button in the order they arrived, "granted" or "failed".
  std::vector<std::string> calls;
};

// Reachability is looked at before any ping is sent, hence no pings at the end. The request also
// stops before the button registers itself as callBackObject, so an earlier requester is left in
// place.
TEST_F(RoutingTest, ARewardButtonWithoutANetworkToastsAndRunsItsFailureList) {
  Start();
  GameObject* before = WatchRewardedVideoAd_Tq::callBackObject.get();
  h.engine().System<Device>().reachability().Override(NetworkReachability::NotReachable);
  reward().CallRewardedVideo();
  EXPECT_EQ(calls, std::vector<std::string>{"failed"});
  EXPECT_EQ(Toasts(), std::vector<std::string>{"No, Network Available"});
  EXPECT_EQ(WatchRewardedVideoAd_Tq::callBackObject.get(), before);
  EXPECT_EQ(pings, 0);
}

// The scripted ping is answered at once, yet nothing is shown until the probe next looks. After a
// mediation video the success list runs alone, unlike the second network's grant followed by a
// failure.
TEST_F(RoutingTest, AMediationVideoIsShownAndWatchedOnlyOnceTheProbeAnswered) {
  Start();
  reward().CallRewardedVideo();
  EXPECT_TRUE(calls.empty());
  Probe();
  EXPECT_EQ(Routing(), (std::vector<std::string>{"MaxRewardedRequested", "MaxRewardedShow"}));
  EXPECT_EQ(Requests("RewardedVideo"), 1);
  h.StepSeconds(4);
  EXPECT_EQ(calls, std::vector<std::string>{"granted"});
  EXPECT_TRUE(h.log().Contains("Set rewarded here") == false);
}

TEST_F(RoutingTest, ASlowPingAsksOnlyTheSecondNetworkAndReportsNoMediationTexts) {
  // Set before Start, so it applies to the ping behind the press.
  pingMs = 120;
  Start();
  reward().CallRewardedVideo();
  Probe();
  // 120 ms counts as a failed probe: no request is reported either.
  EXPECT_TRUE(Routing().empty());
  EXPECT_EQ(Requests("RewardedVideo"), 0);
  h.StepSeconds(4);
  // The second network grants, then reports the close as a failure too.
  EXPECT_EQ(calls, (std::vector<std::string>{"granted", "failed"}));
}

// The 40 ms ping passes the probe here, so it is family mode that keeps mediation out. The
// interstitial still reports its request, which shows that an empty Routing does not mean that
// nothing was asked for.
TEST_F(RoutingTest, FamilyModeWithoutShowAdsKeepsRequestsOnTheSecondNetwork) {
  Start();
  facade().IsForFamily = true;
  // An empty settings object supplies no value that would allow mediation ads in family mode.
  h.engine().System<RemoteSettings>().LoadText("{}", "test");
  reward().CallRewardedVideo();
  Probe();
  EXPECT_TRUE(Routing().empty());
  facade().CallInterstitialAd(Adspref::Menu, true);
  Probe();
  EXPECT_TRUE(Routing().empty());
  EXPECT_EQ(Requests("Interstitial"), 1);
}

// Both fill rates are set to 0 before the networks start, so neither has a video to offer.
// Mediation is asked and fails first, then the second network fails, and the last toast comes
// after both.
TEST_F(RoutingTest, BothNetworksEmptyReportInOrderSendTheFailureAndToast) {
  Configure(R"({"mediation": {"rewarded": {"fillRate": 0}}, "secondNetwork": {"rewarded": {"fillRate": 0}}})");
  Start();
  reward().CallRewardedVideo();
  Probe();
  EXPECT_EQ(Routing(), (std::vector<std::string>{"MaxRewardedRequested", "MaxRewardedFailed", "AdmobRewardedFailed"}));
  // The dispatcher's failure, then the second network's failed reload of the asked video.
  EXPECT_EQ(calls, (std::vector<std::string>{"failed", "failed"}));
  EXPECT_EQ(Toasts().back(), "Sorry,No Video Available");
}

// The ping is answered, so the request gets past the probe and finds no network to serve it. Just
// one failure arrives: the second one seen with two empty networks comes from a reload, and here
// that network was never started.
TEST_F(RoutingTest, BeforeAnyNetworkStartsAVideoRequestEndsOnNoVideo) {
  Start(false, false);
  reward().CallRewardedVideo();
  Probe();
  EXPECT_EQ(calls, std::vector<std::string>{"failed"});
  EXPECT_EQ(Toasts().back(), "Sorry,No Video Available");
}

TEST_F(RoutingTest, ALostPingGoesToTheSecondNetworkWithoutAReport) {
  pingMs = -1;  // no reply
  Start();
  reward().CallRewardedVideo();
  h.StepSeconds(0.9);
  EXPECT_TRUE(calls.empty());
  // The flag still has to be set at 0.9 s, because the probe gives up only after a full second of
  // its own counting.
  EXPECT_TRUE(CheckInternetConnectivity_Tq::_instance->busy);
  h.StepSeconds(6);  // the probe counts a frame's time per look, up to its second
  EXPECT_EQ(Requests("RewardedVideo"), 0);
  EXPECT_TRUE(Routing().empty());
  // A flag left set would make later presses of a reward button do nothing.
  EXPECT_FALSE(CheckInternetConnectivity_Tq::_instance->busy);
}

// The first call starts a probe and the second, in the same frame, is dropped, so one ping is
// counted. When that probe ends another follows it, giving two pings after two Probe calls. Both
// report a request, but just one pair of routing texts appears.
TEST_F(RoutingTest, AdCalManualRunsTwoProbesAndTheSecondCallInAFrameIsDropped) {
  Start();
  AdsCallerMid* mid = h.Get<AdsCallerMid>("Mid");
  mid->AdCalManual();
  mid->AdCalManual();
  EXPECT_EQ(pings, 1);
  Probe();
  Probe();
  EXPECT_EQ(pings, 2);
  EXPECT_EQ(Routing(), (std::vector<std::string>{"MaxRequested", "MaxShow"}));
  EXPECT_EQ(Requests("Interstitial"), 2);
  // A reward button pressed while a probe runs does nothing.
  h.StepSeconds(3);
  calls.clear();
  mid->AdCalManual();
  reward().CallRewardedVideo();
  Probe();
  Probe();
  // The press is dropped without a trace: the failure list does not run either, unlike a press
  // made with no network.
  EXPECT_TRUE(calls.empty());
}

// Two automatic sources are tried, AdCalManual and a caller on a panel that becomes active, and
// neither gets as far as a ping. The direct facade call ignores the flag and leaves it set.
TEST_F(RoutingTest, WantToSkipFirstAdStopsTheAutomaticInterstitialsButNotTheFacadeCall) {
  Start();
  facade().wantToSkipFirstAd = true;
  h.Get<AdsCallerMid>("Mid")->AdCalManual();
  GameObject& panel = h.engine().scenes().active().CreateObject("GameOverPanel");
  // As in Start, the component is added while the object is inactive, but isSplash keeps its
  // default here, so it is the activation that is under test.
  panel.SetActive(false);
  panel.AddComponent<AdsCaller_Tq>();
  panel.SetActive(true);
  Probe();
  EXPECT_EQ(pings, 0);
  facade().CallInterstitialAd(Adspref::GameEnd, false);
  Probe();
  EXPECT_EQ(Routing(), (std::vector<std::string>{"MaxRequested", "MaxShow"}));
  EXPECT_TRUE(facade().wantToSkipFirstAd);
}

// Mediation is asked first and has nothing to show, so the same request moves on to the second
// network without another call from the test.
TEST_F(RoutingTest, MediationWithoutAnInterstitialFallsBackToTheSecondNetwork) {
  Configure(R"({"mediation": {"interstitial": {"fillRate": 0}}})");
  Start();
  facade().CallInterstitialAd(Adspref::GameEnd, false);
  Probe();
  EXPECT_EQ(Routing(), (std::vector<std::string>{"MaxRequested", "MaxFailed", "AdmobShow"}));
}

// A locked item's button with a lock overlay over it.
struct LockedItem {
  Button* button;
  // Points into the scene and owns nothing. An unlock can remove the overlay, as the temporary
  // video lock shows, so this pointer must not be used after one.
  GameObject* overlay;
};

class LockOverlayTest : public RoutingTest {
 protected:
  // Builds a button object called name plus "Item" with the overlay as its child, for example
  // "InterLockItem/InterLock". The overlay's name is also the preference key under which an unlock
  // is saved, so placing the same name again acts as a later load. setup runs while the overlay is
  // inactive, so the lock type and count are in place before the lock starts.
  template <class Lock>
  LockedItem Place(const std::string& name, const std::function<void(Lock&)>& setup) {
    GameObject& item = h.engine().scenes().active().CreateUIObject(name + "Item");
    Button& b = item.AddComponent<Button>();
    GameObject& overlay = h.engine().scenes().active().CreateUIObject(name, &item.transform());
    overlay.SetActive(false);
    setup(overlay.AddComponent<Lock>());
    overlay.SetActive(true);
    return {&b, &overlay};
  }
};

// Takes the lock types in turn: a temporary unlock saves nothing, a counted one saves the number
// of videos watched, and a permanent one saves 1.
TEST_F(LockOverlayTest, VideoLocksOpenByTheirType) {
  Start();
  LockedItem temp = Place<DestroyableRewardedAdCaller_Tq>("TempVideoLock", [](auto& l) {
    l.rewardedVideoType = DestroyableRewardedAdCaller_Tq::RewardedVideoType::TempUnlock;
  });
  EXPECT_FALSE(temp.button->enabled());
  temp.overlay->GetComponent<DestroyableRewardedAdCaller_Tq>()->CallRewardedVideo();
  Probe();
  h.StepSeconds(4);
  EXPECT_TRUE(temp.button->enabled());
  EXPECT_EQ(h.Find("TempVideoLockItem/TempVideoLock"), nullptr);
  // With nothing saved under the lock's name, the unlock lasts no longer than this scene's
  // overlay.
  EXPECT_EQ(h.prefs().GetInt("TempVideoLock", 0), 0);

  Text* count = nullptr;
  LockedItem three = Place<DestroyableRewardedAdCaller_Tq>("ThreeVideoLock", [&](auto& l) {
    l.rewardedVideoType = DestroyableRewardedAdCaller_Tq::RewardedVideoType::VideoCountUnlock;
    l.unLockOnVideoCount = 3;
    // The keyword template is required because l has a deduced type in this generic lambda;
    // without it the < would be read as a comparison.
    count = &l.gameObject().template AddComponent<Text>();
    l.textToShowCount = count;
  });
  EXPECT_EQ(count->text, "0/3");
  auto* lock = three.overlay->GetComponent<DestroyableRewardedAdCaller_Tq>();
  // Watching one video gives "1/3" and two give "2/3", both still locked; the third, after the
  // loop, reaches unLockOnVideoCount and opens the item. The four seconds let a video finish
  // before the next is asked for.
  for (int i = 1; i <= 2; ++i) {
    lock->CallRewardedVideo();
    Probe();
    h.StepSeconds(4);
    EXPECT_EQ(count->text, std::to_string(i) + "/3");
    EXPECT_FALSE(three.button->enabled());
  }
  lock->CallRewardedVideo();
  Probe();
  h.StepSeconds(4);
  EXPECT_TRUE(three.button->enabled());
  EXPECT_EQ(h.prefs().GetInt("ThreeVideoLock", 0), 3);

  // A permanent lock opened once stays open on the next load.
  LockedItem forever = Place<DestroyableRewardedAdCaller_Tq>("ForeverVideoLock", [](auto& l) {
    l.rewardedVideoType = DestroyableRewardedAdCaller_Tq::RewardedVideoType::PremanentUnlock;
  });
  // Sends the lock the message for a watched video directly, so no probe or ad is involved.
  forever.overlay->GetComponent<DestroyableRewardedAdCaller_Tq>()->VideoWatches();
  h.Step();
  EXPECT_EQ(h.prefs().GetInt("ForeverVideoLock", 0), 1);
  LockedItem again = Place<DestroyableRewardedAdCaller_Tq>("ForeverVideoLock", [](auto& l) {
    l.rewardedVideoType = DestroyableRewardedAdCaller_Tq::RewardedVideoType::PremanentUnlock;
  });
  EXPECT_TRUE(again.button->enabled());
}

// The reward button ends on "Sorry,No Video Available" with the same two empty networks. Here the
// lock's own text is the newest toast, so it comes after anything the dispatcher showed.
TEST_F(LockOverlayTest, AFailedVideoToastsAndKeepsTheLock) {
  Configure(R"({"mediation": {"rewarded": {"fillRate": 0}}, "secondNetwork": {"rewarded": {"fillRate": 0}}})");
  Start();
  LockedItem item = Place<DestroyableRewardedAdCaller_Tq>("VideoLock", [](auto&) {});
  item.overlay->GetComponent<DestroyableRewardedAdCaller_Tq>()->CallRewardedVideo();
  Probe();
  EXPECT_FALSE(item.button->enabled());
  EXPECT_EQ(Toasts().back(), "Rewarded Video Ad Failed");
}

TEST_F(LockOverlayTest, InterstitialLocksOpenOnlyWhenASecondNetworkInterstitialCloses) {
  Configure(R"({"mediation": {"interstitial": {"fillRate": 0}}})");
  Start();
  LockedItem item = Place<DestroyableInterstitialAdCaller_Tq>("InterLock", [](auto& l) {
    l.interstitialAdType = DestroyableInterstitialAdCaller_Tq::InterstitialAdType::PermanentUnlock;
  });
  EXPECT_FALSE(item.button->enabled());
  item.overlay->GetComponent<DestroyableInterstitialAdCaller_Tq>()->CallInterstiatialAdForReward();
  Probe();
  // Lock requests report texts of their own, "Requested" and "IronSourceFailed", where the facade
  // call reports "MaxRequested" and "MaxFailed".
  EXPECT_EQ(Routing(), (std::vector<std::string>{"Requested", "IronSourceFailed", "AdmobShow"}));
  EXPECT_EQ(Requests("Interstitial"), 1);
  // Showing the interstitial is not enough; the item opens when it closes.
  EXPECT_FALSE(item.button->enabled());
  h.StepSeconds(3);  // the interstitial closes
  EXPECT_TRUE(item.button->enabled());
  EXPECT_EQ(h.prefs().GetInt("InterLock", 0), 1);
}

// Both networks can fill here, so mediation shows its interstitial and the second network is not
// used. Three seconds are enough for the lock to open in the second network's case, yet the item
// stays locked.
TEST_F(LockOverlayTest, AMediationInterstitialLeavesTheInterstitialLockClosed) {
  Start();
  LockedItem item = Place<DestroyableInterstitialAdCaller_Tq>("InterLock", [](auto&) {});
  item.overlay->GetComponent<DestroyableInterstitialAdCaller_Tq>()->CallInterstiatialAdForReward();
  Probe();
  EXPECT_EQ(Routing(), (std::vector<std::string>{"Requested", "IronSourceShow"}));
  h.StepSeconds(3);
  EXPECT_FALSE(item.button->enabled());
}

}  // namespace
}  // namespace fp::test
