/*
 * Builds the ad scene for the network tests and drives it in a fixed order: SetUp configures the
 * simulators and registers the scene, Boot loads it, and a Start method then launches one network
 * and steps frames until it is ready. Results come back as messages to the Requester object, which
 * writes them into the fixture's `received` list, where Count tallies them.
 */
#include "ads/AdNetworkFixture.h"

#include <algorithm>

#include "ads/AdsInitilizer.h"
#include "ads/WatchRewardedVideoAd_Tq.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/sdk/AdSdkConfig.h"

namespace fp::test {
namespace {

class Requester : public MonoBehaviour {
 public:
  std::vector<std::string>* out = nullptr;
  void VideoWatches() { out->push_back("VideoWatches"); }
  void RewardedVideoFailed() { out->push_back("RewardedVideoFailed"); }
  void AdWatched() { out->push_back("AdWatched"); }
  // Pairs each message name with its method, so that a result sent by name ends up in the list
  // under that same name.
  std::span<const MessageEntry> Messages() const override {
    static constexpr MessageEntry table[] = {
        Message<&Requester::VideoWatches>("VideoWatches"),
        Message<&Requester::RewardedVideoFailed>("RewardedVideoFailed"),
        Message<&Requester::AdWatched>("AdWatched"),
    };
    return table;
  }
  std::string TypeName() const override { return "Requester"; }
};

constexpr const char* kInstant = R"({
  "mediation": {"initLatency": 0,
    "interstitial": {"fillRate": 1, "loadLatency": 0, "adLength": 2},
    "rewarded": {"fillRate": 1, "loadLatency": 0, "adLength": 3},
    "banner": {"fillRate": 1, "loadLatency": 0}},
  "secondNetwork": {"initLatency": 0,
    "interstitial": {"fillRate": 1, "loadLatency": 0, "adLength": 2},
    "rewarded": {"fillRate": 1, "loadLatency": 0, "adLength": 3},
    "banner": {"fillRate": 1, "loadLatency": 0},
    "appOpen": {"fillRate": 1, "loadLatency": 0, "adLength": 2}}
})";

}  // namespace

void AdNetworkFixture::SetUp() {
  // This is a static, so a value left by an earlier test would carry over without the reset.
  AdsInitilizer::PersonlizedAds = false;
  Configure("{}");
  h.Register("Ads", [this](Scene& s) {
    GameObject& ads = s.CreateObject("AdsManager");
    AssignAdIds_Tq& f = ads.AddComponent<AssignAdIds_Tq>();
    f.LovinInter = "med-inter";
    f.LovinRewarded = "med-rewarded";
    f.BannerAdUnitId = "med-banner";
    f.admobAppID = "net-appopen";
    f.admobBanner = "net-banner";
    f.admobInterstial = "net-inter";
    f.admobRewarded = "net-rewarded";
    f.AppOpenIDs = {"net-appopen-1"};
    f.BannerIds = {"net-banner-1"};
    f.InterIDs = {"net-inter-1"};
    f.RewardedIDs = {"net-rewarded-1"};
    ads.AddComponent<WatchRewardedVideoAd_Tq>();
    ads.AddComponent<IntiizeLovin_Tq>();
    ads.AddComponent<IntitializeAdmobAds_Tq>();
    s.CreateObject("Requester").AddComponent<Requester>().out = &received;
  });
}

// Both texts are parsed into the same config, the instant baseline first, so the test's text
// changes only what it names. With {"mediation": {"rewarded": {"fillRate": 0}}} the mediation's
// rewarded ads never fill, while its interstitials still load at once.
void AdNetworkFixture::Configure(std::string_view json) {
  AdSdkConfig config;
  std::string error;
  ASSERT_TRUE(AdSdkConfig::Parse(kInstant, "instant", config, error)) << error;
  ASSERT_TRUE(AdSdkConfig::Parse(json, "test", config, error)) << error;
  mediation().simulator().Configure(config.mediation);
  second().simulator().Configure(config.secondNetwork);
}

// Must come before the Start methods, since the static instances they use belong to components of
// this scene.
void AdNetworkFixture::Boot(const std::function<void(AssignAdIds_Tq&)>& setup) {
  ASSERT_TRUE(h.Load("Ads"));
  if (setup) setup(facade());
  h.Step();
}

void AdNetworkFixture::StartMediation() {
  lovin().CallAds();
  // Waits on the SDK's own state, where the second network waits on its adapter's flag. The limit
  // of 600 makes a network that never answers fail the test instead of hanging it.
  ASSERT_TRUE(h.StepUntil([&] { return mediation().IsInitialized(); }, 600));
  h.Step();
}

void AdNetworkFixture::StartSecondNetwork() {
  admob().CallAds();
  ASSERT_TRUE(h.StepUntil([&] { return admob().IsInitialized; }, 600));
  h.Step();
}

void AdNetworkFixture::RequestFromRequester() { WatchRewardedVideoAd_Tq::callBackObject = h.Find("Requester"); }

void AdNetworkFixture::ReturnToApp() {
  // No step runs between the two calls, so no game time passes while the app is in the background.
  h.engine().SetApplicationFocus(false);
  h.engine().SetApplicationFocus(true);
}

int AdNetworkFixture::Count(std::string_view message) const {
  return static_cast<int>(std::count(received.begin(), received.end(), message));
}

}  // namespace fp::test
