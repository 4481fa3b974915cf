// The level loop at full speed. The built-in player plays level after level from a fresh
// install on the game's own scenes (splash, level, completion, reward, loading), headless.
//
//   BM_Levels       one iteration = one level, start to the next level's start;
//                   levels_per_s and game_x_real (game seconds per wall second; the goal is
//                   at least 2,000)
//   BM_Memory100    100 consecutive levels, without drawing and with a frame drawn every 5 s
//                   of play (renderer:1, when the renderer is built); resident memory after
//                   levels 1, 10, 50 and 100 and its peak, and the growth per level between them (it
//                   must stay at about zero); the highest after any of levels 2-10 and 91-100
//                   (they must match; 11-90 too); the art textures' and the heap's bytes in use,
//                   and the heap's free bytes (holes left by what was freed). Run one at a time:
//                   the peak is the process's.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "app/AutoPlayer.h"
#include "app/LevelTally.h"
#include "platform/sdk/RemoteSettings.h"
#include "support/PlaySession.h"

#if FP_HAVE_SDL
#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "platform/sdl/Backend.h"
#include "platform/sdl/TextureCache.h"
#endif

namespace {

// Resident set size and its peak, in kilobytes, from /proc/self/status.
struct Rss {
  long now = 0, peak = 0;
  double artMB = 0, heapMB = 0;  // the kept art textures; the heap's bytes in use
  double heapFreeMB = 0;          // bytes the heap holds free (resident unless given back)
};
Rss ReadRss() {
  Rss r;
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) r.now = std::stol(line.substr(6));
    if (line.rfind("VmHWM:", 0) == 0) r.peak = std::stol(line.substr(6));
  }
  return r;
}

struct Loop {
  fp::test::PlaySession play;
  fp::AutoPlayer player{play.h.engine()};
  fp::LevelTally tally{play.h.engine()};
  long frames = 0;

  Loop() {
    // Nothing downloaded, as in `fruitpress simulate`: the cross-promotion stays off.
    play.h.engine().System<fp::RemoteSettings>().LoadText(R"({"showAds": false})", "the benchmark's settings");
    play.Boot();
  }
  // Plays until one more level has ended; false if it stalled.
  bool Level(const std::function<void()>& everyFrame = {}) {
    const int target = tally.played() + 1;
    for (long guard = 0; tally.played() < target; ++guard) {
      if (guard > 60L * 600) return false;
      player.BeforeFrame();
      play.h.Step();
      tally.AfterFrame();
      ++frames;
      if (everyFrame) everyFrame();
    }
    // The harness records every analytics event and log line for tests to read; the game keeps
    // no such record, so the memory figures must not count it.
    play.h.analytics().records.clear();
    play.h.log().Clear();
    return true;
  }
};

void BM_Levels(benchmark::State& state) {
  Loop loop;
  loop.Level();  // the first level pays for the first scene builds
  const double gameStart = loop.tally.gameSeconds();
  int levels = 0;
  for (auto _ : state) {
    if (!loop.Level()) {
      state.SkipWithError("the player stopped making progress");
      break;
    }
    ++levels;
  }
  state.counters["levels_per_s"] = benchmark::Counter(levels, benchmark::Counter::kIsRate);
  state.counters["game_x_real"] = benchmark::Counter(loop.tally.gameSeconds() - gameStart, benchmark::Counter::kIsRate);
  state.counters["game_s_per_level"] = (loop.tally.gameSeconds() - gameStart) / std::max(1, levels);
  state.counters["stars3"] = loop.tally.stars()[2];
}
BENCHMARK(BM_Levels)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

void BM_Memory100(benchmark::State& state) {
  for (auto _ : state) {
#if FP_HAVE_SDL
    // Before the scenes are built: their sprites take their sizes from the art, as in the game.
    fp::art::InstallArtMetrics();
#endif
    Loop loop;
    std::function<void()> draw;
#if FP_HAVE_SDL
    const fp::art::GameAssetSource assets;
    fp::sdl::BackendOptions o;
    o.headless = true;
    o.audio = false;
    auto backend = state.range(0) ? fp::sdl::Backend::Create(loop.play.h.engine(), assets, o) : nullptr;
    if (backend) {
      draw = [&] {
        if (loop.frames % 300 == 0) backend->Render();
      };
    }
#endif
    auto read = [&] {
      Rss r = ReadRss();
      const struct mallinfo2 heap = mallinfo2();
      r.heapMB = static_cast<double>(heap.uordblks) / (1 << 20);
      r.heapFreeMB = static_cast<double>(heap.fordblks) / (1 << 20);
#if FP_HAVE_SDL
      if (backend) r.artMB = static_cast<double>(backend->textures().artBytes()) / (1 << 20);
#endif
      return r;
    };
    Rss at1, at10, at50, at100;
    long highest2to10 = 0, highest11to90 = 0, highest91to100 = 0;
    for (int level = 1; level <= 100; ++level) {
      if (!loop.Level(draw)) {
        state.SkipWithError("the player stopped making progress");
        return;
      }
      if (level == 1) at1 = read();
      if (level == 10) at10 = read();
      if (level == 50) at50 = read();
      // What one level's end holds depends on what it showed (a reward screen's backdrop is
      // 18 MB): the highest of ten levels in a row is steadier than any single level.
      long& highest = level <= 10 ? highest2to10 : level > 90 ? highest91to100 : highest11to90;
      if (level > 1) highest = std::max(highest, ReadRss().now);
    }
    at100 = read();
    for (const auto& [at, r] : {std::pair{"1", at1}, {"10", at10}, {"50", at50}, {"100", at100}}) {
      state.counters[std::string("art") + at + "_MB"] = r.artMB;
      state.counters[std::string("heap") + at + "_MB"] = r.heapMB;
      state.counters[std::string("heapfree") + at + "_MB"] = r.heapFreeMB;
    }
    state.counters["rss1_MB"] = static_cast<double>(at1.now) / 1024.0;
    state.counters["rss10_MB"] = static_cast<double>(at10.now) / 1024.0;
    state.counters["rss100_MB"] = static_cast<double>(at100.now) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(at100.peak) / 1024.0;
    state.counters["rss50_MB"] = static_cast<double>(at50.now) / 1024.0;
    state.counters["growth_kB_per_level"] = static_cast<double>(at100.now - at10.now) / 90.0;
    state.counters["growth50_kB_per_level"] = static_cast<double>(at100.now - at50.now) / 50.0;
    state.counters["max2to10_MB"] = static_cast<double>(highest2to10) / 1024.0;
    state.counters["max11to90_MB"] = static_cast<double>(highest11to90) / 1024.0;
    state.counters["max91to100_MB"] = static_cast<double>(highest91to100) / 1024.0;
    state.counters["levels_done"] = loop.tally.completed();
    state.counters["renderer"] = draw ? 1 : 0;
  }
}
BENCHMARK(BM_Memory100)->Unit(benchmark::kSecond)->Iterations(1)->Arg(0)->Arg(1)->ArgName("renderer");

}  // namespace

BENCHMARK_MAIN();
