// The audio service on SDL's dummy audio driver: a real device that plays into nothing; the
// mix itself is looked at by holding the device and pulling the stream by hand.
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
#include <functional>
#include <map>

#include "platform/engine/Log.h"
#include "platform/sdl/BackendAssetService.h"
#include "platform/sdl/TextureCache.h"

namespace fp::sdl {
namespace {

// Exercises the audio service from outside: voices, volumes, pauses, loading and release through
// its own queries, and the mix through the samples it gives out. The fixture opens a new service
// for each of its tests, so no sound or voice carries over from one to the next. Making sounds
// ahead runs on a worker, and those tests wait for it to finish before they look at the result.
// The mix table swaps the game's sounds for tiny handmade ones and compares every sample pulled
// with numbers worked out by hand. The last tests open the service on drivers that give no device.
class MixerAudioServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { art::InstallArtMetrics(); }
  void SetUp() override {
    std::string error;
    // Opening reports a failure as null with a message. A fatal failure in SetUp keeps googletest
    // from running the test body, so the tests use the pointer unchecked.
    audio = MixerAudioService::Open(assets, "dummy", &error);
    ASSERT_TRUE(audio) << error;
  }
  // "machine_loop" loops for ever; "music" played once lasts 16 s, far longer than a test.
  const AudioClip hum = AudioClip::Named("machine_loop");
  const AudioClip longOnce = AudioClip::Named("music");
  // Bare ids with no audio source behind them: the service tells voices apart by id alone.
  const ObjectId a{101, 1}, b{102, 1};
  // Declared before the service that makes its sounds from it, so it is destroyed after it.
  const art::GameAssetSource assets{};
  std::unique_ptr<MixerAudioService> audio;
};

TEST_F(MixerAudioServiceTest, EachSourceHasOneVoiceThatPlayReplaces) {
  audio->Play(a, hum, 1, true);
  EXPECT_TRUE(audio->IsVoicePlaying(a));
  EXPECT_EQ(audio->playingCount(), 1);
  audio->Play(a, longOnce, 1, false);
  EXPECT_EQ(audio->playingCount(), 1) << "the new clip replaced the old one";
  // The same clip on another source gets a voice of its own: voices go by source, not by clip.
  audio->Play(b, hum, 1, true);
  EXPECT_EQ(audio->playingCount(), 2);
  audio->Stop(a);
  EXPECT_FALSE(audio->IsVoicePlaying(a));
  EXPECT_TRUE(audio->IsVoicePlaying(b));
  EXPECT_EQ(audio->playingCount(), 1);
}

TEST_F(MixerAudioServiceTest, OneShotsOverlapAndOutliveStop) {
  audio->Play(a, hum, 1, true);
  // A one-shot replaces neither the source's voice nor another one-shot of the same clip: 1 voice
  // and 2 one-shots make 3.
  audio->PlayOneShot(a, longOnce, 1);
  audio->PlayOneShot(a, longOnce, 1);
  EXPECT_EQ(audio->playingCount(), 3);
  audio->Stop(a);
  EXPECT_EQ(audio->playingCount(), 2) << "Stop ends the source's voice only";
}

TEST_F(MixerAudioServiceTest, APauseHoldsPlayingVoicesAndThoseStartedDuringIt) {
  audio->Play(a, hum, 1, true);
  // The pause belongs to the whole service, which is why it also holds source b, whose voice does
  // not exist yet.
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
  // Replaces a voice that had been paused: the new one must not inherit the old one's pause.
  audio->Play(a, hum, 1, true);
  EXPECT_FALSE(audio->IsVoicePaused(a)) << "after the pause, sounds start as usual";
}

TEST_F(MixerAudioServiceTest, VolumesOfVoiceAndListener) {
  // A volume of 1 stands for 128 here, so 0.5 gives 64 and, below, 0.25 gives 32.
  audio->Play(a, hum, 0.5f, true);
  EXPECT_EQ(audio->voiceVolume(a), 64);
  audio->SetVolume(a, 0.25f);
  EXPECT_EQ(audio->voiceVolume(a), 32);
  // The listener's volume is kept as a master volume beside the voices' own, so setting it back to
  // 1 needs no voice to be touched.
  audio->SetListenerVolume(0);
  EXPECT_EQ(audio->masterVolume(), 0) << "the listener at 0 silences everything at once";
  audio->SetListenerVolume(1);
  EXPECT_EQ(audio->masterVolume(), MixerAudioService::kMaxVolume);
  // Source b has played nothing: -1 means no voice, as distinct from 0, a silent one.
  EXPECT_EQ(audio->voiceVolume(b), -1);
}

TEST_F(MixerAudioServiceTest, ClipsLoadOnceAndUnknownOnesAreSilentWithOneError) {
  LogCapture log;
  EXPECT_TRUE(audio->Load("coin_add"));
  // A second load of the same clip succeeds without adding another copy, hence the count of 1.
  EXPECT_TRUE(audio->Load("coin_add"));
  EXPECT_EQ(audio->loadedCount(), 1u);
  EXPECT_FALSE(audio->Load("no_such_sound"));
  // Asks for the unknown clip a second time, after the failed load: still one error in the log, so
  // a clip missing on every play does not flood it.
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
  // The hum has to stop first: even an empty keep list spares a sound that plays.
  audio->Stop(a);
  audio->ReleaseExcept({});
  EXPECT_EQ(audio->loadedCount(), 0u);
}

// Releasing by name frees only the sounds named, never one that plays; one named while it is
// being made is dropped once done, one not named is still taken.
TEST_F(MixerAudioServiceTest, ReleaseByNameFreesOnlyThoseNamedAndNotPlaying) {
  audio->Load("coin_add");
  audio->Load("pop");
  audio->Play(a, hum, 1, true);
  // Both are loaded and named, but the loop is playing, so only the other one goes.
  audio->Release({"coin_add", "machine_loop"});
  EXPECT_FALSE(audio->IsLoaded("coin_add"));
  EXPECT_TRUE(audio->IsLoaded("pop")) << "not named";
  EXPECT_TRUE(audio->IsLoaded("machine_loop")) << "it plays";
  // Two rounds on the same sound. In the first it is named while being made, so it is dropped and
  // can be started again. In the second "pop" is named instead, so "spin" is taken, and "pop",
  // loaded since the start, is freed, as the last line checks.
  for (const bool named : {true, false}) {
    ASSERT_TRUE(audio->LoadInBackground("spin"));
    audio->Release(named ? std::set<std::string, std::less<>>{"spin"} : std::set<std::string, std::less<>>{"pop"});
    // With true the call waits for the worker; its result tells whether the finished sound was
    // taken or dropped.
    EXPECT_EQ(audio->FinishBackground(true), !named);
    EXPECT_EQ(audio->IsLoaded("spin"), !named);
  }
  EXPECT_FALSE(audio->IsLoaded("pop"));
}

// The sounds a scene names are made ahead one at a time, in their order, and a loop a source
// waits for first; while a sound device is still to come the queue waits for it (and so do
// loops), and without one to come nothing waits.
TEST_F(MixerAudioServiceTest, SoundsAreMadeAheadInOrderALoopWaitedForFirstOnceThereIsADevice) {
  // The texture cache needs a renderer to be built on; a small surface in memory gives one without
  // a window.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(surface);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer);
  {
    // The inner scope destroys the cache and both asset services before the renderer they were
    // built on.
    TextureCache textures(renderer, assets);
    const char* const names[] = {"pop", "music", "coin_add", "ambience"};
    BackendAssetService silent(assets, textures, nullptr);
    for (const char* name : names) silent.Prepare(name);
    EXPECT_TRUE(silent.ReadyToLoop("ambience")) << "no device to come";
    silent.SetDeviceComing(true);
    // This wait is noted before the queue is handed over: "ambience" was prepared last, yet it is
    // the first sound made below.
    EXPECT_FALSE(silent.ReadyToLoop("ambience")) << "a device to come";
    EXPECT_FALSE(silent.WarmUp());
    EXPECT_EQ(silent.queued(), 4u) << "kept for the device";
    BackendAssetService sounding(assets, textures, audio.get());
    // Takes over the four names, so nothing is prepared again once the device is there.
    sounding.TakeQueue(silent);
    std::vector<std::string> made;
    while (sounding.WarmUp()) {
      EXPECT_FALSE(sounding.ReadyToLoop("ambience") && made.empty()) << "ready once made, not before";
      // Waiting here lets one sound finish per round, so the order in which names turn up as
      // loaded is the order they were made in.
      audio->FinishBackground(true);
      for (const char* name : names) {
        // Sounds stay loaded in later rounds, so a name already noted is skipped.
        if (audio->IsLoaded(name) && std::find(made.begin(), made.end(), name) == made.end()) made.emplace_back(name);
      }
    }
    EXPECT_EQ(made, (std::vector<std::string>{"ambience", "pop", "music", "coin_add"}));
    EXPECT_TRUE(sounding.ReadyToLoop("ambience"));
  }
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// A sound synthesized on a worker is the same sound: a play while it is being made waits for
// it rather than making it again, one finished meanwhile is taken at the next look, and one a
// release let go is dropped when it is done.
TEST_F(MixerAudioServiceTest, SoundsMadeInTheBackgroundAreTheBanksSamples) {
  // The reference is made directly from the bank on this thread, to be compared byte for byte with
  // the worker's result.
  const std::vector<std::int16_t> music = art::SoundBank().SynthesizeInt16("music");
  ASSERT_TRUE(audio->LoadInBackground("music"));
  EXPECT_TRUE(audio->synthesizing());
  // A refused request is not queued by the service: "coin_add" has to be asked for again further
  // down.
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
  // "pop" is still being made and is not on the keep list, so its result is thrown away when done;
  // "coin_add", loaded but not listed, goes at once.
  audio->ReleaseExcept({"music"});
  EXPECT_FALSE(audio->FinishBackground(true));
  EXPECT_FALSE(audio->IsLoaded("pop"));
  EXPECT_TRUE(audio->IsLoaded("music"));
  EXPECT_FALSE(audio->IsLoaded("coin_add"));

  const LogCapture log;
  EXPECT_FALSE(audio->LoadInBackground("no_such_sound"));
  EXPECT_EQ(log.Count(LogLevel::Error, "no_such_sound"), 0) << "reported by a load, not by the look-up";
}

// A loaded sound holds the samples the bank synthesizes as it makes them (a mono one stays
// mono) and nothing beside them; one made at another rate is converted to the device's format
// (a lower rate, whose conversion asks for more room than it fills).
class HalfRateTone final : public AssetSource {
 public:
  std::optional<PictureInfo> FindPicture(std::string_view) const override { return std::nullopt; }
  std::shared_ptr<Texture2D> RasterizePicture(std::string_view, float) const override { return nullptr; }
  std::optional<SoundInfo> FindSound(std::string_view name) const override {
    if (name != "tone") return std::nullopt;
    // Agrees with the samples made below: 11025 at 22050 a second last 0.5 s.
    return SoundInfo{0.5f, false};
  }
  PcmSound SynthesizeSound(std::string_view name) const override {
    if (name != "tone") return {};
    PcmSound pcm;
    pcm.sampleRate = 22050;
    // A rising ramp that wraps, within -10000 to 9999: sample 0 is -10000, sample 206 is 9982, and
    // sample 207 falls back to -9921. The uneven steps make a shifted or dropped sample show.
    for (int i = 0; i < 11025; ++i) pcm.samples.push_back(static_cast<int16_t>((i * 97) % 20000 - 10000));
    return pcm;
  }
};

// `samples` converted to the device's format as SDL converts them.
std::vector<Uint8> Converted(const PcmSound& pcm, const SDL_AudioSpec& device) {
  SDL_AudioCVT cvt;
  // SDL returns 1 when a conversion is needed, 0 when the formats already match and a negative
  // number on error, so 0 passes too.
  EXPECT_GE(SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate, device.format,
                              device.channels, device.freq),
            0);
  const int bytes = static_cast<int>(pcm.samples.size() * sizeof(int16_t));
  // SDL converts in place and may need len_mult times the input's size on the way, so the buffer
  // is given that room beforehand.
  std::vector<Uint8> out(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(out.data(), pcm.samples.data(), static_cast<std::size_t>(bytes));
  cvt.len = bytes;
  cvt.buf = out.data();
  if (cvt.needed) SDL_ConvertAudio(&cvt);
  // len_cvt is the size really filled, which can be less than the room asked for; without a
  // conversion the input's own size stands.
  out.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : bytes));
  return out;
}

TEST_F(MixerAudioServiceTest, ALoadedSoundHoldsTheBanksSamplesAsMadeAndNothingMore) {
  const art::SoundBank bank;
  std::size_t held = 0;
  for (const char* name : {"music", "ambience", "coin_add", "machine_loop"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(audio->Load(name));
    const std::vector<std::int16_t> made = bank.Synthesize(name).ToInt16();
    const std::span<const Uint8> got = audio->SamplesOf(name);
    ASSERT_EQ(got.size(), made.size() * sizeof(std::int16_t));
    EXPECT_EQ(std::memcmp(got.data(), made.data(), got.size()), 0);
    // A mono sound keeps one channel although the device has two; widening it is left to the mix.
    EXPECT_EQ(audio->ChannelsOf(name), bank.Find(name)->channels);
    held += got.size();
  }
  // The total equals the sum of the samples just compared, so nothing else is counted as held.
  EXPECT_EQ(audio->loadedBytes(), held);
  SDL_AudioSpec device{};
  device.freq = MixerAudioService::kDeviceRate;
  device.format = AUDIO_S16SYS;
  device.channels = 2;
  const HalfRateTone tone;
  std::string error;
  // Closes the first service before the next one opens; assignment alone would have both open for
  // a moment, since the new one is made first.
  audio.reset();
  audio = MixerAudioService::Open(tone, "dummy", &error);
  ASSERT_TRUE(audio) << error;
  ASSERT_TRUE(audio->Load("tone"));
  const std::vector<Uint8> expected = Converted(tone.SynthesizeSound("tone"), device);
  const std::span<const Uint8> got = audio->SamplesOf("tone");
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin()));
  // A converted sound takes on the device's two channels, unlike the bank's mono sounds above,
  // which are held as made.
  EXPECT_EQ(audio->ChannelsOf("tone"), 2);
  EXPECT_EQ(audio->loadedBytes(), got.size()) << "the conversion's unused room is not kept";
}

// Tiny sounds whose mix can be worked out by hand: samples interleaved by frame.
class HandmadeSounds final : public AssetSource {
 public:
  // Two values a frame for two channels, one for mono: "stereo" has 2 frames, "mono" 4, "wide" 6
  // and "three" 3. "loud" and "against" are exact opposites, large enough that two of the same
  // kind pass the 16-bit limits.
  HandmadeSounds() {
    Add("stereo", 2, {1000, -2000, 3000, -4000});
    Add("mono", 1, {100, -200, 300, -400});
    Add("wide", 1, {-20000, -32768, 16416, 20000, 1000, -32768});
    Add("loud", 2, {30000, -30000, 30000, -30000});
    Add("against", 2, {-30000, 30000, -30000, 30000});
    Add("three", 2, {1, -1, 2, -2, 3, -3});
  }
  std::optional<PictureInfo> FindPicture(std::string_view) const override { return std::nullopt; }
  std::shared_ptr<Texture2D> RasterizePicture(std::string_view, float) const override { return nullptr; }
  std::optional<SoundInfo> FindSound(std::string_view name) const override {
    if (!sounds_.contains(std::string(name))) return std::nullopt;
    return SoundInfo{0.1f, false};
  }
  PcmSound SynthesizeSound(std::string_view name) const override {
    auto it = sounds_.find(std::string(name));
    // Hands out a copy, so the same sound can be made anew for every case.
    return it == sounds_.end() ? PcmSound{} : it->second;
  }

 private:
  void Add(const std::string& name, int channels, std::vector<int16_t> samples) {
    PcmSound& pcm = sounds_[name];
    pcm.channels = channels;
    pcm.samples = std::move(samples);
  }
  std::map<std::string, PcmSound> sounds_;
};

struct MixCase {
  const char* what;
  // Drives the service; `pull(n)` mixes the next n frames of the stream into what is heard.
  std::function<void(MixerAudioService&, const std::function<void(int)>& pull)> script;
  std::vector<int16_t> heard;  // left, right of every frame pulled
};

TEST(MixerAudioServiceMixTest, WhatTheDeviceIsGiven) {
  const ObjectId a{201, 1}, b{202, 1};
  const auto clip = [](const char* name) { return AudioClip::Named(name); };
  const MixCase cases[] = {
      {"a sound at its source's volume, then silence",
       [&](MixerAudioService& s, const auto& pull) {
         s.Play(a, clip("stereo"), 0.5f, false);
         // One frame more than the sound has: 1000 and 3000 are halved to 500 and 1500, and the
         // third frame is silence.
         pull(3);
       },
       {500, -1000, 1500, -2000, 0, 0}},
      {"the listener's volume times the source's",
       [&](MixerAudioService& s, const auto& pull) {
         s.SetListenerVolume(0.5f);
         s.Play(a, clip("stereo"), 0.5f, false);
         // The two volumes multiply: 0.5 times 0.5 is 0.25, so 1000 becomes 250 and -4000 becomes
         // -1000.
         pull(2);
       },
       {250, -500, 750, -1000}},
      {"a mono sound on both sides",
       [&](MixerAudioService& s, const auto& pull) {
         s.Play(a, clip("mono"), 1, false);
         pull(4);
       },
       {100, 100, -200, -200, 300, 300, -400, -400}},
      {"a mono sound as SDL's conversion to stereo widens it: rounded, its last frames short of four cut",
       [&](MixerAudioService& s, const auto& pull) {
         // The expected values fit a trip through floats: divided by 32768, multiplied by 32767.
         // 20000 becomes 19999.39 and is heard as 19999. The first four frames are rounded, the
         // last two cut: 1000 becomes 999.97 and is heard as 999, where rounding would give 1000.
         // Likewise -32768 comes out as -32767 among the first four but stays -32768 at the end.
         s.Play(a, clip("wide"), 1, false);
         pull(6);
       },
       {-19999, -19999, -32767, -32767, 16416, 16416, 19999, 19999, 999, 999, -32768, -32768}},
      {"overlapping voices add up",
       [&](MixerAudioService& s, const auto& pull) {
         s.Play(a, clip("stereo"), 1, false);
         s.PlayOneShot(a, clip("mono"), 1);
         // The mono value is added to both sides: 1000 + 100 and -2000 + 100, then 3000 - 200 and
         // -4000 - 200.
         pull(2);
       },
       {1100, -1900, 2800, -4200}},
      {"a sum past the 16-bit limits is clipped",
       [&](MixerAudioService& s, const auto& pull) {
         s.PlayOneShot(a, clip("loud"), 1);
         s.PlayOneShot(a, clip("loud"), 1);
         // 30000 + 30000 is 60000, held at 32767; the other side's -60000 is held at -32768.
         pull(2);
       },
       {32767, -32768, 32767, -32768}},
      {"each voice is added and clipped in turn, in the order of their channels",
       [&](MixerAudioService& s, const auto& pull) {
         s.PlayOneShot(a, clip("loud"), 1);
         s.PlayOneShot(a, clip("loud"), 1);
         // The first two reach 32767 after clipping, and the third brings that down to 2767.
         // Summing all three before clipping would give 30000 instead.
         s.PlayOneShot(a, clip("against"), 1);
         pull(1);
       },
       {2767, -2768}},
      {"a loop wraps inside one mix and at the end of one",
       [&](MixerAudioService& s, const auto& pull) {
         s.Play(a, clip("three"), 1, true);
         // Four frames of a three-frame loop wrap inside this pull and leave off after frame 1.
         // The next pull ends exactly on frame 3, so the last one has to begin at frame 1 again.
         pull(4);
         pull(2);
         pull(3);
       },
       {1, -1, 2, -2, 3, -3, 1, -1, 2, -2, 3, -3, 1, -1, 2, -2, 3, -3}},
      {"a stopped loop is silent at once",
       [&](MixerAudioService& s, const auto& pull) {
         s.Play(a, clip("three"), 1, true);
         pull(1);
         s.Stop(a);
         pull(1);
       },
       {1, -1, 0, 0}},
      {"a pause holds every voice where it is, and one started during it",
       [&](MixerAudioService& s, const auto& pull) {
         s.Play(a, clip("stereo"), 1, false);
         pull(1);
         s.SetPaused(true);
         s.PlayOneShot(b, clip("mono"), 1);
         // Silence while held. Afterwards the first sound goes on with its second frame and the
         // one-shot starts at its first: 3000 + 100 and -4000 + 100. The first sound has then
         // ended, leaving -200 alone.
         pull(2);
         s.SetPaused(false);
         pull(2);
       },
       {1000, -2000, 0, 0, 0, 0, 3100, -3900, -200, -200}},
      {"the listener at 0 is silent, but the voices go on",
       [&](MixerAudioService& s, const auto& pull) {
         s.SetListenerVolume(0);
         s.Play(a, clip("three"), 1, true);
         // The loop moves on one frame unheard, so the next pull gives frame 2 (2, -2) and not
         // frame 1.
         pull(1);
         s.SetListenerVolume(1);
         pull(1);
       },
       {0, 0, 2, -2}},
      {"a volume changed while playing counts from the next frame mixed",
       [&](MixerAudioService& s, const auto& pull) {
         s.Play(a, clip("stereo"), 1, false);
         pull(1);
         s.SetVolume(a, 0.25f);
         // The second frame at a quarter: 3000 becomes 750 and -4000 becomes -1000.
         pull(1);
       },
       {1000, -2000, 750, -1000}},
      {"a sound released while it plays is heard to its end, and freed after",
       [&](MixerAudioService& s, const auto& pull) {
         s.PlayOneShot(a, clip("mono"), 1);
         pull(1);
         s.ReleaseExcept({});
         EXPECT_TRUE(s.IsLoaded("mono"));
         // Three frames of the sound are left, so the fourth is silence and the voice has ended;
         // the same release that spared the sound before now frees it.
         pull(4);
         s.ReleaseExcept({});
         EXPECT_FALSE(s.IsLoaded("mono"));
       },
       {100, 100, -200, -200, 300, 300, -400, -400, 0, 0}},
  };
  const HandmadeSounds sounds;
  for (const MixCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // A new service for every case, so volumes, pauses and voices left by one script cannot change
    // what the next one hears.
    const std::unique_ptr<MixerAudioService> service = MixerAudioService::Open(sounds, "dummy", &error);
    ASSERT_TRUE(service) << error;
    // Has to come before the script: a running device would take frames of the stream between the
    // pulls, and the numbers would no longer line up.
    service->HoldDevice();
    std::vector<int16_t> heard;
    c.script(*service, [&](int frames) {
      // Filled with a value other than zero, so silence is found only if the mix writes it. Each
      // frame takes 4 bytes, two 16-bit samples.
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(frames) * 2 * sizeof(int16_t), 0x55);
      service->MixNext(bytes);
      const std::size_t at = heard.size();
      // Pulls are joined end to end, so a case's expected list runs on across them.
      heard.resize(at + bytes.size() / sizeof(int16_t));
      std::memcpy(heard.data() + at, bytes.data(), bytes.size());
    });
    EXPECT_EQ(heard, c.heard);
  }
}

TEST(MixerAudioServiceOpenTest, MissingDriverIsReportedNotFatal) {
  const art::GameAssetSource assets{};
  std::string error;
  EXPECT_FALSE(MixerAudioService::Open(assets, "no-such-audio-driver", &error));
  EXPECT_FALSE(error.empty());
}

// ALSA told of no device at all (a configuration without a default PCM) starts, but no device
// opens: the service is not made. SDL2_mixer (and the decoders behind it) is loaded neither
// then nor by a device that opens and plays.
TEST(MixerAudioServiceOpenTest, NoDeviceLeavesTheServiceUnmadeAndSdlMixerIsNeverLoaded) {
  // With RTLD_NOLOAD dlopen loads nothing and returns a handle only if the library is already in
  // the process, so null means it is not loaded.
  ASSERT_EQ(dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD), nullptr) << "loaded before the test";
  // The process id keeps test processes running side by side from sharing the file.
  const std::filesystem::path config = std::filesystem::temp_directory_path() / ("fp-no-pcm-" + std::to_string(getpid()) + ".conf");
  // The temporary stream closes at the end of this statement, so the file is complete before ALSA
  // reads it.
  std::ofstream(config) << "# no devices\n";
  setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  const art::GameAssetSource assets{};
  std::string error;
  std::unique_ptr<MixerAudioService> audio = MixerAudioService::Open(assets, "alsa", &error);
  // The variable and the file are cleared before the first check, so a skip or a failure below
  // cannot leave them behind for other tests.
  unsetenv("ALSA_CONFIG_PATH");
  std::filesystem::remove(config);
  // An SDL built without ALSA fails earlier, for another reason, and would say nothing about a
  // driver that starts but finds no device.
  if (audio == nullptr && error.find("not available") != std::string::npos) GTEST_SKIP() << "no ALSA driver in this SDL: " << error;
  EXPECT_EQ(audio, nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD), nullptr) << error;
  audio = MixerAudioService::Open(assets, "dummy", &error);
  ASSERT_TRUE(audio) << error;
  audio->Play(ObjectId{301, 1}, AudioClip::Named("coin_add"), 1, false);
  EXPECT_TRUE(audio->IsVoicePlaying(ObjectId{301, 1}));
  // Looked at again after a sound has played, as a library could also be loaded at its first use.
  EXPECT_EQ(dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

}  // namespace
}  // namespace fp::sdl
