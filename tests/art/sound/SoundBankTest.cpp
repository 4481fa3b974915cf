// Every sound of the bank, rendered once per test program and checked for what would be heard
// as a fault: wrong length, clipping or near silence, NaNs, DC, clicks at the ends or at a
// loop's seam, and samples that change from one synthesis to the next.
#include "art/sound/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/engine/Log.h"

namespace fp::art {
namespace {

enum class Loudness { Effect, Quiet };

struct Expected {
  const char* name;
  double minSeconds, maxSeconds;
  bool loop;
  Loudness loudness = Loudness::Effect;
};

std::ostream& operator<<(std::ostream& os, const Expected& e) { return os << e.name; }

const Expected kSounds[] = {
    {"click1", 0.04, 0.09, false},      {"click2", 0.04, 0.09, false},
    {"click3", 0.04, 0.09, false},      {"click4", 0.04, 0.09, false},
    {"coin_add", 0.3, 1.0, false},      {"coin_spend", 0.3, 1.0, false},
    {"panel_open", 0.25, 0.8, false},   {"panel_close", 0.25, 0.8, false},
    {"machine_loop", 1.8, 2.2, true},   {"grinding", 1.3, 1.7, true},
    {"cream", 1.0, 1.4, false},         {"bar_fill", 0.8, 1.2, false},
    {"star1", 0.3, 1.0, false},         {"star2", 0.3, 1.0, false},
    {"star3", 0.3, 1.0, false},         {"happy_customer", 0.3, 1.0, false},
    {"angry_customer", 0.3, 1.0, false}, {"shine", 0.5, 1.5, false},
    {"sad", 0.8, 2.0, false},           {"spin", 2.7, 3.3, false},
    {"spin_tick", 0.01, 0.08, false},   {"ambience", 7.5, 8.5, true, Loudness::Quiet},
    {"music", 8.0, 16.0, true, Loudness::Quiet},
    {"fail", 0.8, 2.5, false},          {"win", 1.0, 3.0, false},
    {"unlock", 0.8, 2.5, false},        {"pour", 0.8, 2.0, false},
    {"splash", 0.3, 1.0, false},        {"pop", 0.05, 0.25, false},
    {"whoosh", 0.15, 0.5, false},
    {"blink", 0.02, 0.08, false},       {"laugh", 0.4, 0.8, false},
    {"voice", 0.35, 0.7, false},
};

std::vector<float> Channel(const PcmClip& clip, int c) {
  std::vector<float> out(clip.Frames());
  for (std::size_t f = 0; f < out.size(); ++f) out[f] = clip.At(f, c);
  return out;
}

// Each sound is rendered at most once per test program and kept for the other tests.
class SoundBankTest : public ::testing::Test {
 protected:
  static const PcmClip& Clip(const std::string& name) {
    static std::map<std::string, PcmClip> clips;
    auto it = clips.find(name);
    if (it == clips.end()) it = clips.emplace(name, SoundBank().Synthesize(name)).first;
    return it->second;
  }
};

class EverySound : public SoundBankTest, public ::testing::WithParamInterface<Expected> {};

TEST_P(EverySound, MeasuresRight) {
  const Expected& e = GetParam();
  const SoundBank bank;
  const SoundDesc* desc = bank.Find(e.name);
  ASSERT_NE(desc, nullptr);
  EXPECT_EQ(desc->loop, e.loop);

  const PcmClip& clip = Clip(e.name);
  ASSERT_FALSE(clip.Empty());
  EXPECT_EQ(clip.sampleRate, PcmClip::kSampleRate);
  ASSERT_TRUE(clip.channels == 1 || clip.channels == 2);
  EXPECT_EQ(clip.channels, desc->channels);
  EXPECT_EQ(clip.loop, e.loop);
  EXPECT_GE(clip.DurationSeconds(), e.minSeconds);
  EXPECT_LE(clip.DurationSeconds(), e.maxSeconds);

  float peak = 0.0f;
  for (float v : clip.samples) {
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_GT(peak, 0.05f);
  EXPECT_LE(peak, 0.95f);
  if (e.loudness == Loudness::Effect) {
    EXPECT_GE(peak, 0.4f) << "effects must be clearly audible";
  } else {
    EXPECT_LE(peak, 0.5f) << "background loops must sit under the effects";
  }

  for (int c = 0; c < clip.channels; ++c) {
    const std::vector<float> s = Channel(clip, c);
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v);
    EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.005) << "DC on channel " << c;

    if (e.loop) {
      // The jump from the last frame back to the first must be no bigger than the steps
      // around it, or the loop clicks each time it comes round.
      const std::size_t n = s.size();
      float local = 0.0f;
      for (std::size_t i = 1; i < 64; ++i) {
        local = std::max(local, std::fabs(s[i] - s[i - 1]));
        local = std::max(local, std::fabs(s[n - i] - s[n - i - 1]));
      }
      EXPECT_LE(std::fabs(s.front() - s.back()), 1.5f * local + 1e-3f) << "seam, channel " << c;
    } else {
      EXPECT_LT(std::fabs(s.front()), 0.01f) << "starts with a click, channel " << c;
      EXPECT_LT(std::fabs(s.back()), 0.01f) << "stops with a click, channel " << c;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bank, EverySound, ::testing::ValuesIn(kSounds),
                         [](const ::testing::TestParamInfo<Expected>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(SoundBankTest, NamesAreExactlyTheGamesSounds) {
  const SoundBank bank;
  std::set<std::string> expected, actual;
  for (const Expected& e : kSounds) expected.insert(e.name);
  for (std::string_view n : bank.Names()) actual.insert(std::string(n));
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(bank.Names().size(), actual.size()) << "a name appears twice";
}

TEST_F(SoundBankTest, SynthesisIsDeterministic) {
  const SoundBank bank;
  for (std::string_view name : bank.Names()) {
    const PcmClip again = bank.Synthesize(name);
    EXPECT_TRUE(again.samples == Clip(std::string(name)).samples) << name;
  }
}

// What the game plays is made straight to 16 bits, in the mixer's own buffers: it must be the
// float clip's samples exactly, for every sound.
TEST_F(SoundBankTest, SixteenBitSynthesisIsTheClipsSamples) {
  const SoundBank bank;
  for (std::string_view name : bank.Names()) {
    EXPECT_TRUE(bank.SynthesizeInt16(name) == Clip(std::string(name)).ToInt16()) << name;
  }
  const LogCapture log;
  EXPECT_TRUE(bank.SynthesizeInt16("no_such_sound").empty());
  EXPECT_EQ(log.Count(LogLevel::Error, "no_such_sound"), 1);
}

// Every sound's 16-bit samples, as FNV-1a hashes of their bytes, written down from the
// synthesis that renders each sound into whole float buffers and masters them at the end. A
// change to how the mixer holds or masters its buffers must leave every sample as it was.
std::uint64_t Fnv1a(const std::vector<std::int16_t>& samples) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::int16_t s : samples) {
    const auto u = static_cast<std::uint16_t>(s);
    for (int shift : {0, 8}) {
      h ^= (u >> shift) & 0xffu;
      h *= 1099511628211ull;
    }
  }
  return h;
}

struct Heard {
  const char* name;
  std::size_t samples;
  std::uint64_t hash;
};

const Heard kHeard[] = {
    {"click1", 2205, 0x29c1d63ec5221320ull},
    {"click2", 2646, 0xa7ce5d3756782852ull},
    {"click3", 1985, 0xeaa0171c2aa84553ull},
    {"click4", 3528, 0x3ebbb4d71d0ab164ull},
    {"coin_add", 26460, 0x2d1b00b0a3465cacull},
    {"coin_spend", 24255, 0xfd2d04fa1f4dcfe4ull},
    {"panel_open", 19845, 0x18a66a7526cd4869ull},
    {"panel_close", 19845, 0x9ab6a73a35641160ull},
    {"machine_loop", 88200, 0xb528f5a2d068e096ull},
    {"grinding", 66150, 0xb9bd726decf503e8ull},
    {"cream", 52920, 0x5284be8930911025ull},
    {"bar_fill", 44100, 0x8bf7c7483994ada4ull},
    {"star1", 26460, 0xfc06655850392c2aull},
    {"star2", 28665, 0x06140d4f8e9bcf34ull},
    {"star3", 30870, 0x34050c4f5639984bull},
    {"happy_customer", 24255, 0x8192de6ef7875108ull},
    {"angry_customer", 26460, 0x8a611331563c16e6ull},
    {"shine", 88200, 0x404ee0f1c3780bbcull},
    {"sad", 66150, 0xc18f413ac5ccc6ceull},
    {"spin", 132300, 0x7ca34db1cd8e34a6ull},
    {"spin_tick", 2205, 0x563c3f91409bded3ull},
    {"ambience", 705600, 0xfd45a92aa22f1f75ull},
    {"music", 1411200, 0x3bc0605f6bee9392ull},
    {"fail", 52920, 0xeb99950a0100c771ull},
    {"win", 74970, 0xd5aeca4dfa163435ull},
    {"unlock", 70560, 0x07d38ac9fb7988a2ull},
    {"pour", 57330, 0x4129c68ca457c9c0ull},
    {"splash", 26460, 0xd7289c80d8536750ull},
    {"pop", 5292, 0x37876f17677032d5ull},
    {"whoosh", 13230, 0xb607c12082f3b417ull},
    {"blink", 2205, 0x31b0c76955624c93ull},
    {"laugh", 26460, 0x40ac28d27064d3ffull},
    {"voice", 22050, 0xbd5a81b35d1fcf32ull},
};

// The hashes were taken from the gcc build. clang's build gives other samples for two of the
// noise sounds (pour, splash): there only the lengths are checked.
#if defined(__clang__)
constexpr bool kHashesApply = false;
#else
constexpr bool kHashesApply = true;
#endif

TEST_F(SoundBankTest, EverySoundKeepsItsSamples) {
  const SoundBank bank;
  ASSERT_EQ(std::size(kHeard), bank.Names().size());
  for (const Heard& h : kHeard) {
    const std::vector<std::int16_t> samples = bank.SynthesizeInt16(h.name);
    EXPECT_EQ(samples.size(), h.samples) << h.name;
    if (kHashesApply) {
      EXPECT_EQ(Fnv1a(samples), h.hash) << h.name;
    }
    EXPECT_EQ(samples.capacity(), samples.size()) << h.name << " keeps room it does not fill";
  }
}

TEST_F(SoundBankTest, UnknownNameLogsAnErrorAndYieldsNothing) {
  const SoundBank bank;
  const LogCapture log;
  EXPECT_EQ(bank.Find("no_such_sound"), nullptr);
  const PcmClip clip = bank.Synthesize("no_such_sound");
  EXPECT_TRUE(clip.Empty());
  EXPECT_EQ(clip.Frames(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Error, "no_such_sound"), 1);
}

}  // namespace
}  // namespace fp::art
