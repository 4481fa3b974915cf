/*
 * Pairs each sound's description with the recipe that composes it in one constant table, and
 * renders on request. Both synthesis calls go through Mixed, which finds the entry, sizes a mixer
 * from the description, runs the recipe into it and lets the caller's lambda master the result, so
 * float and 16-bit output part ways only at that last step. Nothing is cached: a repeated request
 * runs the recipe again. The bank object holds just the list of names.
 */
#include "art/sound/SoundBank.h"

#include <array>
#include <string>
#include <utility>

#include "art/sound/BackgroundSounds.h"
#include "art/sound/CustomerSounds.h"
#include "art/sound/GameplaySounds.h"
#include "art/sound/Mixer.h"
#include "art/sound/RewardSounds.h"
#include "art/sound/UiSounds.h"
#include "platform/engine/Log.h"

namespace fp::art {
namespace {

// The recipe is a plain function pointer rather than a std::function, which lets the whole table
// be constexpr.
struct Entry {
  SoundDesc desc;
  void (*recipe)(Mixer&);
};

constexpr int kMono = 1;
constexpr int kStereo = 2;
constexpr bool kLoop = true;
constexpr bool kOnce = false;

// name, seconds, channels, loop, peak level; then the recipe that composes it.
constexpr std::array kEntries = {
    Entry{{"click1", 0.05f, kMono, kOnce, 0.6f}, recipes::Click1},
    Entry{{"click2", 0.06f, kMono, kOnce, 0.6f}, recipes::Click2},
    Entry{{"click3", 0.045f, kMono, kOnce, 0.55f}, recipes::Click3},
    Entry{{"click4", 0.08f, kMono, kOnce, 0.6f}, recipes::Click4},
    Entry{{"coin_add", 0.6f, kMono, kOnce, 0.85f}, recipes::CoinAdd},
    Entry{{"coin_spend", 0.55f, kMono, kOnce, 0.8f}, recipes::CoinSpend},
    Entry{{"panel_open", 0.45f, kMono, kOnce, 0.75f}, recipes::PanelOpen},
    Entry{{"panel_close", 0.45f, kMono, kOnce, 0.75f}, recipes::PanelClose},
    Entry{{"machine_loop", 2.0f, kMono, kLoop, 0.6f}, recipes::MachineLoop},
    Entry{{"grinding", 1.5f, kMono, kLoop, 0.8f}, recipes::Grinding},
    Entry{{"cream", 1.2f, kMono, kOnce, 0.7f}, recipes::Cream},
    Entry{{"bar_fill", 1.0f, kMono, kOnce, 0.7f}, recipes::BarFill},
    Entry{{"star1", 0.6f, kMono, kOnce, 0.8f}, recipes::Star1},
    Entry{{"star2", 0.65f, kMono, kOnce, 0.8f}, recipes::Star2},
    Entry{{"star3", 0.7f, kMono, kOnce, 0.8f}, recipes::Star3},
    Entry{{"happy_customer", 0.55f, kMono, kOnce, 0.8f}, recipes::HappyCustomer},
    Entry{{"angry_customer", 0.6f, kMono, kOnce, 0.8f}, recipes::AngryCustomer},
    Entry{{"shine", 1.0f, kStereo, kOnce, 0.75f}, recipes::Shine},
    Entry{{"sad", 1.5f, kMono, kOnce, 0.8f}, recipes::Sad},
    Entry{{"spin", 3.0f, kMono, kOnce, 1.0f}, recipes::Spin},
    Entry{{"spin_tick", 0.05f, kMono, kOnce, 0.8f}, recipes::SpinTick},
    Entry{{"ambience", 8.0f, kStereo, kLoop, 0.22f}, recipes::Ambience},
    Entry{{"music", 16.0f, kStereo, kLoop, 0.4f}, recipes::Music},
    Entry{{"fail", 1.2f, kMono, kOnce, 0.85f}, recipes::Fail},
    Entry{{"win", 1.7f, kMono, kOnce, 0.9f}, recipes::Win},
    Entry{{"unlock", 1.6f, kMono, kOnce, 0.85f}, recipes::Unlock},
    Entry{{"pour", 1.3f, kMono, kOnce, 0.7f}, recipes::Pour},
    Entry{{"splash", 0.6f, kMono, kOnce, 1.0f}, recipes::Splash},
    Entry{{"pop", 0.12f, kMono, kOnce, 0.75f}, recipes::Pop},
    Entry{{"whoosh", 0.3f, kMono, kOnce, 0.75f}, recipes::Whoosh},
    Entry{{"blink", 0.05f, kMono, kOnce, 0.4f}, recipes::Blink},
    Entry{{"laugh", 0.6f, kMono, kOnce, 0.8f}, recipes::Laugh},
    Entry{{"voice", 0.5f, kMono, kOnce, 0.75f}, recipes::CustomerVoice},
};

// A linear scan, so the first of two equal names would win. The pointer leads into the constant
// table and stays valid for the whole run.
const Entry* Lookup(std::string_view name) {
  for (const Entry& e : kEntries) {
    if (e.desc.name == name) return &e;
  }
  return nullptr;
}

// Runs the named sound's recipe into a mixer of its length and hands that to `master` with the
// sound's level; nothing (logged) for an unknown name.
template <class Master>
auto Mixed(std::string_view name, Master master) -> decltype(master(std::declval<Mixer&>(), 0.0f)) {
  const Entry* e = Lookup(name);
  if (e == nullptr) {
    Log::Error("SoundBank: no sound named '" + std::string(name) + "'");
    // Value-initialises whatever type the master returns: an empty clip for Synthesize, an empty
    // vector for SynthesizeInt16.
    return {};
  }
  // Length, channel count and looping come from the table alone, so changing a sound's duration
  // there means checking that its recipe's times still fit.
  Mixer mixer(e->desc.seconds, e->desc.channels, e->desc.loop);
  // The recipe has to finish before mastering, since the level applies to the whole mix and not to
  // single voices.
  e->recipe(mixer);
  return master(mixer, e->desc.level);
}

}  // namespace

SoundBank::SoundBank() {
  names_.reserve(kEntries.size());
  // The views point at string literals in the table, so they outlive the bank and its copies.
  for (const Entry& e : kEntries) names_.push_back(e.desc.name);
}

const SoundDesc* SoundBank::Find(std::string_view name) const {
  const Entry* e = Lookup(name);
  return e != nullptr ? &e->desc : nullptr;
}

PcmClip SoundBank::Synthesize(std::string_view name) const {
  return Mixed(name, [](Mixer& mixer, float level) { return mixer.Master(level); });
}

std::vector<std::int16_t> SoundBank::SynthesizeInt16(std::string_view name) const {
  // The mixer is a local of Mixed and is not touched after this call, so it can be given up as an
  // rvalue.
  return Mixed(name, [](Mixer& mixer, float level) { return std::move(mixer).MasterInt16(level); });
}

}  // namespace fp::art
