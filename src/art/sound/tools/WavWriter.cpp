/*
 * Builds the complete file in memory, a 44-byte header followed by the samples, and writes it in
 * one call. The sizes in the header are worked out from the converted samples before anything is
 * appended.
 */
#include "art/sound/tools/WavWriter.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace fp::art {
namespace {

// RIFF fields are little-endian whatever the host.
void Put(std::vector<char>& out, std::uint32_t v, int bytes) {
  // Lowest byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

// The array type admits only four-character literals; the closing null is left out.
void PutTag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WavWriter::Write(const std::string& path, const PcmClip& clip) {
  const std::vector<std::int16_t> pcm = clip.ToInt16();
  const auto channels = static_cast<std::uint32_t>(clip.channels);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);

  std::vector<char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's
  // header, then the samples.
  Put(out, 36 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put(out, 16, 4);                  // size of the format chunk
  Put(out, 1, 2);                   // PCM
  Put(out, channels, 2);
  Put(out, rate, 4);
  Put(out, rate * channels * 2, 4);  // bytes per second
  Put(out, channels * 2, 2);         // bytes per frame
  Put(out, 16, 2);                   // bits per sample
  PutTag(out, "data");
  Put(out, dataBytes, 4);
  // The cast keeps the two's complement bits, so -1 is stored as FF FF.
  for (std::int16_t s : pcm) Put(out, static_cast<std::uint16_t>(s), 2);

  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace fp::art
