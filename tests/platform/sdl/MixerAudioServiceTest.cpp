// The SDL_mixer service on SDL's dummy audio driver: a real device that plays into nothing.
#include "platform/sdl/MixerAudioService.h"

#include <gtest/gtest.h>

#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "platform/engine/Log.h"

namespace fp::sdl {
namespace {

class MixerAudioServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { art::InstallArtMetrics(); }
  void SetUp() override {
    std::string error;
    audio = MixerAudioService::Open(assets, "dummy", &error);
    ASSERT_TRUE(audio) << error;
  }
  // "machine_loop" loops for ever; "music" played once lasts 16 s, far longer than a test.
  const AudioClip hum = AudioClip::Named("machine_loop");
  const AudioClip longOnce = AudioClip::Named("music");
  const ObjectId a{101, 1}, b{102, 1};
  const art::GameAssetSource assets{};
  std::unique_ptr<MixerAudioService> audio;
};

TEST_F(MixerAudioServiceTest, EachSourceHasOneVoiceThatPlayReplaces) {
  audio->Play(a, hum, 1, true);
  EXPECT_TRUE(audio->IsVoicePlaying(a));
  EXPECT_EQ(audio->playingCount(), 1);
  audio->Play(a, longOnce, 1, false);
  EXPECT_EQ(audio->playingCount(), 1) << "the new clip replaced the old one";
  audio->Play(b, hum, 1, true);
  EXPECT_EQ(audio->playingCount(), 2);
  audio->Stop(a);
  EXPECT_FALSE(audio->IsVoicePlaying(a));
  EXPECT_TRUE(audio->IsVoicePlaying(b));
  EXPECT_EQ(audio->playingCount(), 1);
}

TEST_F(MixerAudioServiceTest, OneShotsOverlapAndOutliveStop) {
  audio->Play(a, hum, 1, true);
  audio->PlayOneShot(a, longOnce, 1);
  audio->PlayOneShot(a, longOnce, 1);
  EXPECT_EQ(audio->playingCount(), 3);
  audio->Stop(a);
  EXPECT_EQ(audio->playingCount(), 2) << "Stop ends the source's voice only";
}

TEST_F(MixerAudioServiceTest, APauseHoldsPlayingVoicesAndThoseStartedDuringIt) {
  audio->Play(a, hum, 1, true);
  audio->SetPaused(true);
  EXPECT_TRUE(audio->paused());
  EXPECT_TRUE(audio->IsVoicePaused(a));
  audio->Play(b, longOnce, 1, false);
  EXPECT_TRUE(audio->IsVoicePaused(b)) << "a sound started while paused must not be heard";
  audio->SetPaused(false);
  EXPECT_FALSE(audio->IsVoicePaused(a));
  EXPECT_FALSE(audio->IsVoicePaused(b));
  EXPECT_TRUE(audio->IsVoicePlaying(a));
  EXPECT_TRUE(audio->IsVoicePlaying(b));
  audio->Play(a, hum, 1, true);
  EXPECT_FALSE(audio->IsVoicePaused(a)) << "after the pause, sounds start as usual";
}

TEST_F(MixerAudioServiceTest, VolumesOfVoiceAndListener) {
  audio->Play(a, hum, 0.5f, true);
  EXPECT_EQ(audio->voiceVolume(a), 64);
  audio->SetVolume(a, 0.25f);
  EXPECT_EQ(audio->voiceVolume(a), 32);
  audio->SetListenerVolume(0);
  EXPECT_EQ(audio->masterVolume(), 0) << "the listener at 0 silences everything at once";
  audio->SetListenerVolume(1);
  EXPECT_EQ(audio->masterVolume(), MIX_MAX_VOLUME);
  EXPECT_EQ(audio->voiceVolume(b), -1);
}

TEST_F(MixerAudioServiceTest, ClipsLoadOnceAndUnknownOnesAreSilentWithOneError) {
  LogCapture log;
  EXPECT_TRUE(audio->Load("coin_add"));
  EXPECT_TRUE(audio->Load("coin_add"));
  EXPECT_EQ(audio->loadedCount(), 1u);
  EXPECT_FALSE(audio->Load("no_such_sound"));
  audio->Play(a, AudioClip::Named("no_such_sound"), 1, false);
  EXPECT_EQ(audio->playingCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error, "no_such_sound"), 1);
}

TEST_F(MixerAudioServiceTest, ReleaseKeepsWhatIsListedOrPlaying) {
  audio->Load("coin_add");
  audio->Load("pop");
  audio->Play(a, hum, 1, true);
  audio->ReleaseExcept({"pop"});
  EXPECT_EQ(audio->loadedCount(), 2u) << "pop is kept by name, the hum because it plays";
  EXPECT_TRUE(audio->IsVoicePlaying(a));
  audio->Stop(a);
  audio->ReleaseExcept({});
  EXPECT_EQ(audio->loadedCount(), 0u);
}

TEST(MixerAudioServiceOpenTest, MissingDriverIsReportedNotFatal) {
  const art::GameAssetSource assets{};
  std::string error;
  EXPECT_FALSE(MixerAudioService::Open(assets, "no-such-audio-driver", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace fp::sdl
