#pragma once
// Writes a clip as a 16-bit PCM RIFF/WAVE file.
#include <string>

#include "art/sound/PcmClip.h"

namespace fp::art {

class WavWriter {
 public:
  // Returns false (and writes nothing useful) if the file cannot be written.
  static bool Write(const std::string& path, const PcmClip& clip);
};

}  // namespace fp::art
