// fp_sound_export [folder]: synthesizes every sound of the bank, writes <folder>/<name>.wav and
// prints one line of measurements per sound plus the time the whole bank took.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/sound/SoundBank.h"
#include "art/sound/tools/WavWriter.h"

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "sounds";
  // With an error code the call does not throw; if the folder cannot be made, the writes below
  // fail and are counted.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  const fp::art::SoundBank bank;
  double totalMs = 0.0;
  int failures = 0;
  std::printf("%-16s %5s %4s %7s %6s %6s %8s %8s\n", "name", "ch", "loop", "seconds", "peak",
              "rms", "dc", "ms");
  for (std::string_view name : bank.Names()) {
    // The clock covers synthesis only, not the measuring or the file writing below.
    const auto begin = std::chrono::steady_clock::now();
    const fp::art::PcmClip clip = bank.Synthesize(name);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
            .count();
    totalMs += ms;

    // Stereo channels are pooled into one figure. The sums are doubles, which keeps rounding small
    // over hundreds of thousands of samples.
    double peak = 0.0, sumSq = 0.0, sum = 0.0;
    for (float v : clip.samples) {
      peak = std::max(peak, static_cast<double>(std::fabs(v)));
      const auto d = static_cast<double>(v);
      sumSq += d * d;
      sum += d;
    }
    // At least 1, so an empty clip prints zeros instead of dividing by zero.
    const double n = std::max<double>(1.0, static_cast<double>(clip.samples.size()));
    // The name is a string_view, which need not end in a null, so its length goes in through the
    // star.
    std::printf("%-16.*s %5d %4s %7.3f %6.3f %6.3f %8.5f %8.2f\n", static_cast<int>(name.size()),
                name.data(), clip.channels, clip.loop ? "yes" : "no", clip.DurationSeconds(), peak,
                std::sqrt(sumSq / n), sum / n, ms);

    const std::string path = (folder / (std::string(name) + ".wav")).string();
    if (!fp::art::WavWriter::Write(path, clip)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  std::printf("whole bank: %zu sounds synthesized in %.1f ms\n", bank.Names().size(), totalMs);
  // A failed write does not stop the remaining sounds, but it turns the exit code into 1.
  return failures == 0 ? 0 : 1;
}
