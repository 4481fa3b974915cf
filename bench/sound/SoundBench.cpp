// Synthesizing each sound as the game does (straight to 16-bit samples): the time it takes and
// the most heap it holds at once while doing it, beside the bytes of the samples it yields.
//   fp_sound_bench --benchmark_filter=music
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "art/sound/SoundBank.h"

namespace {

std::atomic<std::size_t> live{0};
// Highest value of live since BM_Synthesize last reset it; both count usable block sizes, which
// can exceed the sizes requested.
std::atomic<std::size_t> peak{0};

void* Take(std::size_t size) {
  // malloc(0) may return null, which the next line would mistake for exhausted memory.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const std::size_t now = live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
  std::size_t seen = peak.load();
  // A failed exchange reloads seen, so the loop ends once this figure is stored or another
  // thread's is at least as high.
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
  return p;
}

void Give(void* p) {
  if (p == nullptr) return;
  // The size must be read before the block is freed, and matches what Take added.
  live.fetch_sub(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }

namespace {

void BM_Synthesize(benchmark::State& state, const std::string& name) {
  const fp::art::SoundBank bank;
  std::size_t heapPeak = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::size_t before = live.load();
    // Starting from the bytes already live leaves the bank out of the figure: 5 MB before and 12
    // MB at the highest gives 7 MB.
    peak.store(before);
    std::vector<std::int16_t> samples = bank.SynthesizeInt16(name);
    heapPeak = std::max(heapPeak, peak.load() - before);
    bytes = samples.size() * sizeof(std::int16_t);
    benchmark::DoNotOptimize(samples.data());
  }
  state.counters["peak_MB"] = static_cast<double>(heapPeak) / 1e6;
  state.counters["samples_MB"] = static_cast<double>(bytes) / 1e6;
}

// This initializer runs before main, so the benchmarks exist when the filter is applied. Each
// lambda owns its copy of the name because it runs after the loop has ended.
const bool registered = [] {
  const fp::art::SoundBank bank;
  for (std::string_view name : bank.Names()) {
    const std::string n(name);
    benchmark::RegisterBenchmark(("BM_Synthesize/" + n).c_str(), [n](benchmark::State& s) { BM_Synthesize(s, n); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
