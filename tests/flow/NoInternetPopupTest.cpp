/*
 * Drives the offline popup through a simulated network and checks that it stops and restores both
 * game time and sound. The watch looks at the network about every ten seconds of real time, so
 * tests step to just before and just after a check. While offline, the retry button asks at once
 * instead of waiting. The pause lives in engine-wide values, the time scale and the listener
 * volume, and so outlasts the scene that caused it.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/NoInternetPopup.h"
#include "platform/device/Device.h"
#include "platform/engine/Scenes.h"
#include "platform/sdk/RemoteSettings.h"
#include "scenes/FlowSceneParts.h"
#include "scenes/SceneKit.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

constexpr const char* kPopup = "OfflineCanvas/NoInternetPopup";
constexpr const char* kRetry = "OfflineCanvas/NoInternetPopup/Card/RetryBtn";

// A scene with only the offline popup and its watch, as every playable scene carries it.
class NoInternetPopupTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Two scenes with the same content, so that a test can leave one for the other.
    for (const char* name : {"Play", "Next"}) {
      h.Register(name, [](Scene& s) {
        SceneKit kit(s);
        FlowSceneParts::OfflinePopup(kit);
      });
    }
  }
  void Network(bool up) {
    h.engine().System<Device>().reachability().Override(up ? NetworkReachability::ReachableViaCarrierDataNetwork
                                                           : NetworkReachability::NotReachable);
  }
  bool PopupShown() { return h.Find(kPopup)->activeSelf(); }
  // Paused and Running each need both values, so a state where only time or only sound was changed
  // satisfies neither.
  bool Paused() { return Time::timeScale() == 0 && h.engine().listenerVolume() == 0; }
  bool Running() { return Time::timeScale() == 1 && h.engine().listenerVolume() == 1; }
  Harness h;
};

TEST_F(NoInternetPopupTest, OfflineAtACheckPausesTimeAndSoundUntilTheNetworkIsBack) {
  h.Load("Play");
  Network(false);
  // The network is already down, but nothing happens until the first check at ten seconds.
  h.StepSeconds(9.9);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(Running());
  h.StepSeconds(0.2);
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(Paused());
  // The watch runs on real time, so it goes on checking while the game stands still.
  const double frozen = h.engine().time().time;
  h.StepSeconds(10);
  EXPECT_TRUE(Paused());
  EXPECT_EQ(h.engine().time().time, frozen);
  Network(true);
  h.StepSeconds(10);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(Running());
  EXPECT_GT(h.engine().time().time, frozen);
}

TEST_F(NoInternetPopupTest, RetryRestoresAtOnceOnlyWhenTheNetworkIsBack) {
  h.Load("Play");
  Network(false);
  h.StepSeconds(10.1);
  ASSERT_TRUE(PopupShown());
  // The button must take presses while the time scale is 0. This press finds the network still
  // down, so the popup and the pause stay.
  EXPECT_TRUE(h.Click(kRetry));
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(Paused());
  Network(true);
  EXPECT_TRUE(h.Click(kRetry));
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(Running());
}

TEST_F(NoInternetPopupTest, LeavingTheSceneOfflineKeepsThePauseUntilTheNextScenesCheck) {
  h.Load("Play");
  Network(false);
  h.StepSeconds(10.1);
  ASSERT_TRUE(Paused());
  Network(true);
  h.Load("Next");
  // The network is back, yet loading alone does not lift the pause. The new scene's watch counts
  // its own ten seconds: still paused at 9.8, running at 10.1.
  h.StepSeconds(9.8);
  EXPECT_TRUE(Paused());
  h.StepSeconds(0.3);
  EXPECT_TRUE(Running());
}

// Anything but exactly "true" switches the watch off for the scene; no key keeps it on.
TEST_F(NoInternetPopupTest, TheRemoteSwitchTurnsTheWatchOff) {
  const struct {
    const char* document;
    bool watching;
  } cases[] = {{"{}", true},
               {R"({"Internet": "true"})", true},
               {R"({"Internet": "True"})", false},
               {R"({"Internet": "false"})", false},
               {R"({"Internet": ""})", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    ASSERT_TRUE(h.engine().System<RemoteSettings>().LoadText(c.document, "test"));
    Network(true);
    // The settings are loaded before the scene, and the scene starts online, so the popup can only
    // come from the check that follows.
    h.Load("Play");
    Network(false);
    h.StepSeconds(10.1);
    EXPECT_EQ(PopupShown(), c.watching);
    EXPECT_EQ(Paused(), c.watching);
    Network(true);
    // A pause left by this case would carry over into the next scene, so time and volume are put
    // back by hand. The static setters act on the current engine, hence MakeCurrent first.
    h.engine().MakeCurrent();
    Time::set_timeScale(1);
    AudioListener::set_volume(1);
  }
}

}  // namespace
}  // namespace fp::test
