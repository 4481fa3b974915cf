// The cross-promotion descriptor: parse and check a catalogue of 50 apps (the most that are
// kept), as the handler does at every scene start with a cached catalogue.
#include <benchmark/benchmark.h>

#include "platform/engine/Log.h"
#include "promo/SelfCrossPromotionHandler.h"
#include "support/Harness.h"

namespace {

std::string Catalogue(int apps) {
  std::string doc = "{\"Version\": 12, \"AppsList-Android\": [";
  for (int i = 0; i < apps; ++i) {
    if (i) doc += ", ";
    doc += "{\"AppTitle\": \"Juicy Game " + std::to_string(i) + "\", \"IconUrl\": \"https://cdn.example.org/icons/app" +
           std::to_string(i) + ".png\", \"Id\": \"com.maker.juicy_game" + std::to_string(i) + "\"}";
  }
  return doc + "]}";
}

void BM_Descriptor_Parse(benchmark::State& state) {
  fp::test::Harness h;
  fp::SelfCrossPromotionHandler handler;
  const std::string doc = Catalogue(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto desc = handler.parseResponse(doc);
    benchmark::DoNotOptimize(desc);
  }
  state.counters["bytes"] = static_cast<double>(doc.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(doc.size()));
}
BENCHMARK(BM_Descriptor_Parse)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
