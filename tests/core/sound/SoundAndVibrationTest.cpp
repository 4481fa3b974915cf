/*
 * Runs the sound service and the vibration gate inside a test harness whose audio and vibration
 * back ends record requests instead of playing them. The fixture builds a small scene with the
 * service and two audio sources, loads it and takes the service from its static instance. Tests
 * then call the service and read the records, where a muted sound still appears as played but does
 * not count as audible. Mute and vibration settings come from PlayerPrefs, where 1 means off.
 */
#include <gtest/gtest.h>

#include "core/SoundManagerObj.h"
#include "core/Vibration.h"
#include "platform/device/Device.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("S", [](Scene& s) {
      GameObject& go = s.CreateObject("SoundManager");
      auto& effects = go.AddComponent<AudioSource>();
      auto& machine = s.CreateObject("Machine", &go.transform()).AddComponent<AudioSource>();
      machine.clip = AudioClip::Named("machine_loop");
      machine.loop = true;
      auto& service = go.AddComponent<SoundManagerObj>();
      service.A_Source = effects;
      service.juicerMachine = machine;
      service.Clicks = {AudioClip::Named("click1"), AudioClip::Named("click2")};
      service.CoinAd = AudioClip::Named("coin_add");
      service.SheetDown = AudioClip::Named("panel_open");
    });
    h.Load("S");
    // The instance is read only after the load, because the scene's builder creates the service.
    // The pointer does not own it; the component belongs to the scene.
    sm = SoundManagerObj::instance.get();
  }
  Harness h;
  SoundManagerObj* sm = nullptr;
};

TEST_F(SoundTest, TheServicePublishesItselfAndKeepsTheScreenAwakeWithMultiTouchOff) {
  ASSERT_NE(sm, nullptr);
  EXPECT_FALSE(Input::multiTouchEnabled());
  EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
  // Another value is put in by hand to show that the service sets the timeout again while running,
  // not just once at the start.
  Screen::set_sleepTimeout(30);
  h.Step(2);  // a fixed step passes
  EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
}

TEST_F(SoundTest, EffectsInOneFrameOverlapAndAOneClipListAlwaysPlaysThatClip) {
  sm->Play_BtnEffect(sm->CoinAd);
  sm->PlayPanelOpen();
  const auto& played = h.audio().played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_TRUE(played[0].oneShot && played[1].oneShot);
  EXPECT_EQ(played[0].clip, "coin_add");
  EXPECT_EQ(played[1].clip, "panel_open");

  sm->Clicks = {AudioClip::Named("click3")};
  // Drops the two effects recorded above, so only the random clicks are counted.
  h.audio().Clear();
  for (int i = 0; i < 20; ++i) sm->PlayRandomClick();
  EXPECT_EQ(h.audio().CountOf("click3"), 20);
}

TEST_F(SoundTest, ClicksAreDrawnFromTheWholeList) {
  for (int i = 0; i < 200; ++i) sm->PlayRandomClick();
  // An even draw gives about 100 of each. A count of 50 or less would be some seven standard
  // deviations off, so chance practically cannot fail this test.
  EXPECT_GT(h.audio().CountOf("click1"), 50);
  EXPECT_GT(h.audio().CountOf("click2"), 50);
}

TEST_F(SoundTest, StoredMuteSilencesEffectsAndSourcesStartedDirectly) {
  PlayerPrefs::SetInt("AudioPref", 1);
  SoundManagerObj::ApplyStoredMute();
  sm->PlayRandomClick();
  // This source is started without going through the service, so the mute has to reach it by
  // another way than the service's own play methods.
  sm->juicerMachine->Play();
  ASSERT_EQ(h.audio().played().size(), 2u);
  EXPECT_EQ(h.audio().AudibleCount(), 0);
}

TEST_F(SoundTest, AnEmptyClickListIsLoggedNotACrash) {
  sm->Clicks.clear();
  sm->PlayRandomClick();
  EXPECT_EQ(h.log().Count(LogLevel::Error, "Clicks is empty"), 1);
  EXPECT_TRUE(h.audio().played().empty());
}

// A game left running plays sounds and vibrates for hours: both records keep only the latest
// requests but still count every one.
TEST_F(SoundTest, ALongRunKeepsTheLatestRequestsAndCountsEveryOne) {
  constexpr int kRequests = 20000;
  auto& vibration = Device::current().vibration();
  for (int i = 1; i <= kRequests; ++i) {
    // Every fourth request is a coin, 5000 of 20000, and the other 15000 are panel sounds. As
    // 20000 divides by four, the last request is a coin. The vibration length is the request's
    // number, which lets the checks below tell which requests were kept.
    sm->Play_BtnEffect(i % 4 == 0 ? sm->CoinAd : sm->SheetDown);
    Vibration::Vibrate(i);
    // The mute comes after request 10000 has been played, so exactly the first half is audible.
    if (i == kRequests / 2) {  // muted from here on: the rest are not heard
      PlayerPrefs::SetInt("AudioPref", 1);
      SoundManagerObj::ApplyStoredMute();
    }
  }
  struct Record {
    std::size_t kept, kKept;
    std::string_view what;
  };
  for (const Record& r : {Record{h.audio().played().size(), RecordingAudioService::kKept, "sounds"},
                          Record{vibration.requests().size(), VibrationService::kKept, "vibrations"}}) {
    // A record may grow to twice kKept before it is cut back, so its size is checked as a range
    // and not as one number.
    EXPECT_GE(r.kept, r.kKept) << r.what;
    EXPECT_LE(r.kept, 2 * r.kKept) << r.what;
  }
  EXPECT_EQ(h.audio().CountOf("coin_add"), kRequests / 4);
  EXPECT_EQ(h.audio().CountOf("panel_open"), kRequests - kRequests / 4);
  EXPECT_EQ(h.audio().AudibleCount(), kRequests / 2);
  EXPECT_EQ(h.audio().played().back().clip, "coin_add");
  EXPECT_EQ(vibration.count(), static_cast<uint64_t>(kRequests));
  EXPECT_EQ(vibration.requests().back().milliseconds, kRequests);
  // Kept lengths must be consecutive and end at 20000: with 300 kept, for example, the oldest
  // would be 19701.
  EXPECT_EQ(vibration.requests().front().milliseconds,
            kRequests - static_cast<long>(vibration.requests().size()) + 1);  // none skipped

  h.audio().Clear();
  vibration.ClearRequests();
  // Clearing must reset the running totals too, not just the list of kept requests.
  EXPECT_EQ(h.audio().CountOf("coin_add"), 0);
  EXPECT_EQ(h.audio().AudibleCount(), 0);
  EXPECT_EQ(vibration.count(), 0u);
}

TEST(VibrationTest, TheSettingGatesEveryRequestBeforeThePlatform) {
  Harness h;
  h.Register("S", [](Scene&) {});
  h.Load("S");
  Vibration::Vibrate(50);
  EXPECT_EQ(Device::current().vibration().requests().size(), 1u);
  PlayerPrefs::SetInt("VibrationPref", 1);
  Vibration::Vibrate(50);
  Vibration::Vibrate(9);
  // The count stays at the one request made before the setting was changed, so neither later call
  // reached the device.
  EXPECT_EQ(Device::current().vibration().requests().size(), 1u);
}

}  // namespace
}  // namespace fp::test
