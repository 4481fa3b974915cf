// Per-call cost of the preference store: durable writes to an SQLite file at each
// synchronous level, and reads served from memory.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/TempDir.h"

namespace fp {
namespace {

constexpr int kKeys = 256;

// Builds the names ahead of the timed loops, which then pay for the store call and not for joining
// strings.
std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("bench/key" + std::to_string(i));
  return keys;
}

// Writes cycle over the keys with a growing value, so a key never receives the number it already
// holds: key 0 gets 0, then 256, then 512. After the first 256 iterations every write replaces an
// existing entry.
void SetIntFile(benchmark::State& state, PrefsSync sync) {
  Log::SetConsole(false);
  // Declared before the store so that it is destroyed after it; the store goes away while its
  // folder object still exists.
  test::TempDir dir;
  auto store = PrefStore::OpenFile(dir / "prefs.db", sync);
  const auto keys = Keys();
  int n = 0;
  for (auto _ : state) {
    store->SetInt(keys[static_cast<std::size_t>(n % kKeys)], n);
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SetInt_File_SyncNormal(benchmark::State& state) { SetIntFile(state, PrefsSync::Normal); }
void BM_SetInt_File_SyncFull(benchmark::State& state) { SetIntFile(state, PrefsSync::Full); }
BENCHMARK(BM_SetInt_File_SyncNormal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetInt_File_SyncFull)->Unit(benchmark::kMicrosecond);

void BM_SetString_File_SyncNormal(benchmark::State& state) {
  Log::SetConsole(false);
  test::TempDir dir;
  auto store = PrefStore::OpenFile(dir / "prefs.db");
  const auto keys = Keys();
  std::string value = "glass=tall;cream=vanilla;fruit=00000";
  int n = 0;
  for (auto _ : state) {
    // Changes one digit in place, keeping the length constant. A key comes round every 256 writes,
    // which shifts its digit by 6 (key 0 gets '0', then '6'), so successive values for a key
    // differ.
    value.back() = static_cast<char>('0' + n % 10);
    store->SetString(keys[static_cast<std::size_t>(n % kKeys)], value);
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetString_File_SyncNormal)->Unit(benchmark::kMicrosecond);

// Same write pattern as SetIntFile but with no file behind it, giving a baseline for the cost of
// durability.
void BM_SetInt_Memory(benchmark::State& state) {
  auto store = PrefStore::InMemory();
  const auto keys = Keys();
  int n = 0;
  for (auto _ : state) {
    store->SetInt(keys[static_cast<std::size_t>(n % kKeys)], n);
    ++n;
  }
}
BENCHMARK(BM_SetInt_Memory);

void BM_GetInt_FileStore(benchmark::State& state) {
  Log::SetConsole(false);
  test::TempDir dir;
  auto store = PrefStore::OpenFile(dir / "prefs.db");
  const auto keys = Keys();
  // Stores every key before timing starts, so each timed read finds an entry.
  for (int i = 0; i < kKeys; ++i) store->SetInt(keys[static_cast<std::size_t>(i)], i);
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(keys[static_cast<std::size_t>(n % kKeys)]));
    ++n;
  }
}
BENCHMARK(BM_GetInt_FileStore);

void BM_GetInt_Missing(benchmark::State& state) {
  auto store = PrefStore::InMemory();
  for (int i = 0; i < kKeys; ++i) store->SetInt("bench/key" + std::to_string(i), i);
  // This name is not among the 256 stored, so every lookup misses; 7 is the fallback passed in.
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("bench/absent", 7));
}
BENCHMARK(BM_GetInt_Missing);

}  // namespace
}  // namespace fp

BENCHMARK_MAIN();
