// The SDL_mixer service on SDL's dummy audio driver: a real device that plays into nothing.
#include "platform/sdl/MixerAudioService.h"

#include <gtest/gtest.h>

#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "art/sound/SoundBank.h"

#include <SDL.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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

// A sound synthesized on a worker is the same sound: a play while it is being made waits for
// it rather than making it again, one finished meanwhile is taken at the next look, and one a
// release let go is dropped when it is done.
TEST_F(MixerAudioServiceTest, SoundsMadeInTheBackgroundAreTheBanksSamples) {
  const std::vector<std::int16_t> music = art::SoundBank().SynthesizeInt16("music");
  ASSERT_TRUE(audio->LoadInBackground("music"));
  EXPECT_TRUE(audio->synthesizing());
  EXPECT_FALSE(audio->LoadInBackground("coin_add")) << "one at a time";
  audio->Play(a, longOnce, 1, false);
  EXPECT_TRUE(audio->IsVoicePlaying(a)) << "the play waited for the sound";
  EXPECT_FALSE(audio->synthesizing());
  const std::span<const Uint8> played = audio->SamplesOf("music");
  ASSERT_EQ(played.size(), music.size() * sizeof(std::int16_t));
  EXPECT_EQ(std::memcmp(played.data(), music.data(), played.size()), 0);
  EXPECT_FALSE(audio->LoadInBackground("music")) << "loaded already";

  ASSERT_TRUE(audio->LoadInBackground("coin_add"));
  EXPECT_TRUE(audio->FinishBackground(true));
  EXPECT_TRUE(audio->IsLoaded("coin_add"));

  ASSERT_TRUE(audio->LoadInBackground("pop"));
  audio->ReleaseExcept({"music"});
  EXPECT_FALSE(audio->FinishBackground(true));
  EXPECT_FALSE(audio->IsLoaded("pop"));
  EXPECT_TRUE(audio->IsLoaded("music"));
  EXPECT_FALSE(audio->IsLoaded("coin_add"));

  const LogCapture log;
  EXPECT_FALSE(audio->LoadInBackground("no_such_sound"));
  EXPECT_EQ(log.Count(LogLevel::Error, "no_such_sound"), 0) << "reported by a load, not by the look-up";
}

// A loaded sound holds the samples the bank synthesizes, in the device's format, and nothing
// beside them: one already in it (stereo at the device's rate) and ones converted (mono; a
// lower rate, whose conversion asks for more room than it fills).
class HalfRateTone final : public AssetSource {
 public:
  std::optional<PictureInfo> FindPicture(std::string_view) const override { return std::nullopt; }
  std::shared_ptr<Texture2D> RasterizePicture(std::string_view, float) const override { return nullptr; }
  std::optional<SoundInfo> FindSound(std::string_view name) const override {
    if (name != "tone") return std::nullopt;
    return SoundInfo{0.5f, false};
  }
  PcmSound SynthesizeSound(std::string_view name) const override {
    if (name != "tone") return {};
    PcmSound pcm;
    pcm.sampleRate = 22050;
    for (int i = 0; i < 11025; ++i) pcm.samples.push_back(static_cast<int16_t>((i * 97) % 20000 - 10000));
    return pcm;
  }
};

// `samples` converted to the device's format as SDL converts them.
std::vector<Uint8> Converted(const PcmSound& pcm, const SDL_AudioSpec& device) {
  SDL_AudioCVT cvt;
  EXPECT_GE(SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate, device.format,
                              device.channels, device.freq),
            0);
  const int bytes = static_cast<int>(pcm.samples.size() * sizeof(int16_t));
  std::vector<Uint8> out(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(out.data(), pcm.samples.data(), static_cast<std::size_t>(bytes));
  cvt.len = bytes;
  cvt.buf = out.data();
  if (cvt.needed) SDL_ConvertAudio(&cvt);
  out.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : bytes));
  return out;
}

TEST_F(MixerAudioServiceTest, ALoadedSoundHoldsTheBanksSamplesInTheDeviceFormatAndNothingMore) {
  SDL_AudioSpec device{};
  device.freq = MixerAudioService::kDeviceRate;
  device.format = AUDIO_S16SYS;
  device.channels = 2;
  const art::SoundBank bank;
  for (const char* name : {"music", "ambience", "coin_add", "machine_loop"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(audio->Load(name));
    PcmSound pcm;
    pcm.channels = bank.Find(name)->channels;
    pcm.samples = bank.Synthesize(name).ToInt16();
    const std::vector<Uint8> expected = Converted(pcm, device);
    const std::span<const Uint8> got = audio->SamplesOf(name);
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin()));
  }
  const HalfRateTone tone;
  std::string error;
  audio.reset();
  audio = MixerAudioService::Open(tone, "dummy", &error);
  ASSERT_TRUE(audio) << error;
  ASSERT_TRUE(audio->Load("tone"));
  const std::vector<Uint8> expected = Converted(tone.SynthesizeSound("tone"), device);
  const std::span<const Uint8> got = audio->SamplesOf("tone");
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin()));
  EXPECT_EQ(audio->loadedBytes(), got.size()) << "the conversion's unused room is not kept";
}

TEST(MixerAudioServiceOpenTest, MissingDriverIsReportedNotFatal) {
  const art::GameAssetSource assets{};
  std::string error;
  EXPECT_FALSE(MixerAudioService::Open(assets, "no-such-audio-driver", &error));
  EXPECT_FALSE(error.empty());
}

// ALSA told of no device at all (a configuration without a default PCM) starts, but no device
// opens: the service is not made, and SDL2_mixer was never loaded for it.
TEST(MixerAudioServiceOpenTest, NoDeviceLeavesTheMixerUnloaded) {
  ASSERT_EQ(dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD), nullptr) << "loaded before the test";
  const std::filesystem::path config = std::filesystem::temp_directory_path() / ("fp-no-pcm-" + std::to_string(getpid()) + ".conf");
  std::ofstream(config) << "# no devices\n";
  setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  const art::GameAssetSource assets{};
  std::string error;
  const std::unique_ptr<MixerAudioService> audio = MixerAudioService::Open(assets, "alsa", &error);
  unsetenv("ALSA_CONFIG_PATH");
  std::filesystem::remove(config);
  if (audio == nullptr && error.find("not available") != std::string::npos) GTEST_SKIP() << "no ALSA driver in this SDL: " << error;
  EXPECT_EQ(audio, nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD), nullptr) << error;
}

}  // namespace
}  // namespace fp::sdl
