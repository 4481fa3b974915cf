#pragma once
// Every sound of the game, synthesized on request: clicks, coins, panels, the juicer, the
// customers, rewards, the ambience and the music. Read-only and deterministic: a name always
// yields the same samples.
//
//   SoundBank bank;
//   fp::art::PcmClip hum = bank.Synthesize("machine_loop");  // 2 s, loop == true
#include <cstdint>
#include <string_view>
#include <vector>

#include "art/sound/PcmClip.h"
#include "art/sound/SoundDesc.h"

namespace fp::art {

class SoundBank {
 public:
  SoundBank();

  // All sound names, in the bank's fixed order.
  const std::vector<std::string_view>& Names() const { return names_; }
  // The description of `name`, or nullptr if the bank has no such sound.
  const SoundDesc* Find(std::string_view name) const;
  // Renders `name`; an unknown name logs an error and yields an empty clip.
  PcmClip Synthesize(std::string_view name) const;
  // Renders `name` straight to interleaved 16-bit samples, the same as
  // Synthesize(name).ToInt16() without the float clip in between (what a game plays).
  std::vector<std::int16_t> SynthesizeInt16(std::string_view name) const;

 private:
  std::vector<std::string_view> names_;
};

}  // namespace fp::art
