// Headless play speed: the built-in player makes juice after juice on the real "JuiceMaking"
// scene (levels 1 to 12 in turn, reloading the scene after each full glass). Each benchmark
// iteration is one frame at 60 frames per second; "game_s_per_s" is game seconds simulated
// per wall second, "juices" the full glasses made.
#include <benchmark/benchmark.h>

#include "app/AutoPlayer.h"
#include "level/MainController.h"
#include "platform/engine/Random.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

namespace {

struct Session {
  fp::test::Harness h;
  std::unique_ptr<fp::AutoPlayer> player;
  int level = 1;
  int juices = 0;

  Session() {
    fp::SceneCatalog::RegisterAll(h.engine().scenes());
    h.Load("Splash");
    h.Step();
    Next();
  }
  void Next() {
    h.prefs().SetInt("LevelNum", level);
    level = level % 12 + 1;
    h.Load("JuiceMaking");
    player = std::make_unique<fp::AutoPlayer>(h.engine());
  }
  // One frame; true while a fruit is being pressed.
  bool Frame() {
    player->BeforeFrame();
    h.Step();
    if (player->juicesDone() > 0) {
      ++juices;
      Next();
    }
    const fp::MainController* mc = fp::MainController::_Instance.get();
    return mc && mc->StartWorkingBool;
  }
};

void BM_AutoplayFrames(benchmark::State& state) {
  Session s;
  int64_t frames = 0;
  for (auto _ : state) {
    s.Frame();
    ++frames;
  }
  state.counters["game_s_per_s"] = benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
  state.counters["juices"] = s.juices;
}
BENCHMARK(BM_AutoplayFrames)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// CPU time per frame of the juicing phase alone (a fruit loaded, the press going).
void BM_JuicingFrame(benchmark::State& state) {
  Session s;
  for (auto _ : state) {
    state.PauseTiming();
    int guard = 0;
    while (!fp::MainController::_Instance || !fp::MainController::_Instance->StartWorkingBool) {
      s.Frame();
      if (++guard > 10000) break;
    }
    state.ResumeTiming();
    s.Frame();
  }
  state.counters["juices"] = s.juices;
}
BENCHMARK(BM_JuicingFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
