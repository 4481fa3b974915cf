// Rasterization speed of the art catalogue: the whole catalogue at reference scale (what a
// 1080 x 1920 display loads), the big items and those of the first frames, and a primitive.
#include <benchmark/benchmark.h>

#include "art/ArtCatalog.h"

namespace {

using fp::art::ArtCatalog;

void BM_WholeCatalogue(benchmark::State& state) {
  const auto& cat = ArtCatalog::Instance();
  const float scale = static_cast<float>(state.range(0)) / 100.f;
  long long pixels = 0;
  for (auto _ : state) {
    for (const auto& name : cat.Names()) {
      const auto b = cat.Rasterize(name, scale);
      pixels += static_cast<long long>(b.Width()) * b.Height();
      benchmark::DoNotOptimize(b.Data().data());
    }
  }
  state.counters["items"] = static_cast<double>(cat.Names().size());
  state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeCatalogue)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_Item(benchmark::State& state, const char* name) {
  const auto& cat = ArtCatalog::Instance();
  for (auto _ : state) {
    const auto b = cat.Rasterize(name, 1.f);
    benchmark::DoNotOptimize(b.Data().data());
  }
}
BENCHMARK_CAPTURE(BM_Item, background, "background/2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Item, kitchen, "background/0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Item, flow_back, "flow/back")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Item, panel, "ui/panel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Item, machine, "machine/0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Item, fruit, "fruit/strawberry")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Item, customer_head, "customer/3/head")->Unit(benchmark::kMillisecond);

// What the first frames after the splash draw (headless, 1080 x 1920, a fresh data folder):
// the start card's back, logo and glass, the consent panel and its buttons.
void BM_FirstFrames(benchmark::State& state) {
  const auto& cat = ArtCatalog::Instance();
  const char* names[] = {"flow/back", "ui/logo", "flow/glass/back", "flow/glass/juice", "flow/glass/front",
                         "ui/panel", "ui/button/blue", "ui/button/green"};
  for (auto _ : state) {
    for (const char* name : names) {
      const auto b = cat.Rasterize(name, 1.f);
      benchmark::DoNotOptimize(b.Data().data());
    }
  }
}
BENCHMARK(BM_FirstFrames)->Unit(benchmark::kMillisecond);

void BM_FillCircle(benchmark::State& state) {
  for (auto _ : state) {
    fp::art::Canvas c(512, 512, 1.f);
    c.FillCircle(256, 256, 250, fp::art::Color::Hex(0xFF8800));
    benchmark::DoNotOptimize(&c);
  }
}
BENCHMARK(BM_FillCircle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
