/*
 * Plays levels in an engine with an automatic player and sums them up in a table. Run sets up
 * storage, engine and scenes, then repeats one cycle: the player acts, the engine ticks, the tally
 * takes in the result. The cycle ends when enough levels are played, a stop is requested or no
 * level ends for too long. Print only formats the summary, and Main joins the two and derives the
 * exit status.
 */
#include "app/SimulateCommand.h"

#include <chrono>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/AutoPlayer.h"
#include "app/DataFolder.h"
#include "app/LevelTally.h"
#include "app/StopSignal.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/FileAnalytics.h"
#include "platform/sdk/RemoteSettings.h"
#include "platform/ui/EventSystem.h"
#include "scenes/SceneCatalog.h"

namespace fp {
namespace {

// Every tick gets this same step, so the delta passed to the engine doesn't depend on how fast the
// machine runs.
constexpr double kFrame = 1.0 / 60.0;
// No level takes this long even for the clumsiest player; past it the run is stuck.
constexpr double kStallSeconds = 600;
constexpr const char* kRemoteSettings = R"({"showAds": false})";

}  // namespace

SimulateCommand::Summary SimulateCommand::Run(const Options& options) {
  const auto wallStart = std::chrono::steady_clock::now();
  std::filesystem::path folder;
  // Declared before the engine, which is handed a raw pointer to the store: locals are destroyed
  // in reverse order, so the store and the analytics outlive it.
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<FileAnalytics> analytics;
  if (options.dataDir.empty()) {
    prefs = PrefStore::InMemory();
  } else {
    std::string error;
    folder = DataFolder::Resolve(options.dataDir, error);
    // A folder that can't be resolved doesn't stop the run: it goes on in memory, and the empty
    // path also keeps the analytics files off.
    if (folder.empty()) Log::Error("simulate: " + error + "; running on a fresh install in memory");
    prefs = folder.empty() ? PrefStore::InMemory() : PrefStore::OpenFile(folder / DataFolder::kPrefsFile);
    if (!folder.empty()) analytics = std::make_unique<FileAnalytics>(folder / "analytics");
  }
  EngineConfig config;
  config.randomSeed = options.seed;
  Engine engine(config);
  engine.System<PlayerPrefs>().Install(prefs.get());
  if (analytics) engine.System<Analytics>().Install(analytics->Sinks());
  engine.System<EventSystem>();
  Device& device = engine.System<Device>();
  device.reachability().Override(NetworkReachability::ReachableViaLocalAreaNetwork);
  if (!folder.empty()) device.persistentDataPath = folder;
  // A simulation downloads nothing: with the cross-promotion switched off no request is
  // made, so neither the network nor its name lookups decide how fast levels go.
  engine.System<RemoteSettings>().LoadText(kRemoteSettings, "the simulation's settings");
  SceneCatalog::RegisterAll(engine.scenes());
  engine.scenes().LoadSceneNow(SceneCatalog::kSplash);

  AutoPlayer player(engine, {options.skill, options.seed});
  LevelTally tally(engine);
  Summary s;
  int played = 0;
  // The stall is timed on the engine's clock, not the wall clock, and the timing restarts whenever
  // the count of played levels changes.
  double lastProgress = engine.time().realtimeSinceStartup;
  // A stop request leaves the loop without marking a stall, and the levels counted so far are
  // still summed up.
  while (tally.played() < options.levels && !StopSignal::Requested()) {
    player.BeforeFrame();
    engine.Tick(kFrame);
    tally.AfterFrame();
    if (tally.played() != played) {
      played = tally.played();
      lastProgress = engine.time().realtimeSinceStartup;
    } else if (engine.time().realtimeSinceStartup - lastProgress > kStallSeconds) {
      Log::Error("simulate: no level ended in " + std::to_string(static_cast<int>(kStallSeconds)) +
                 " s of play; stopping");
      s.stalled = true;
      break;
    }
  }
  s.completed = tally.completed();
  s.failed = tally.failed();
  for (int i = 0; i < 3; ++i) s.stars[i] = tally.stars()[static_cast<std::size_t>(i)];
  s.coins = tally.coins();
  for (const LevelTally::Unlock& u : tally.unlocks()) s.unlocks.emplace_back(u.fruit, u.level);
  s.gameSeconds = tally.gameSeconds();
  s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return s;
}

void SimulateCommand::Print(const Options& options, const Summary& s, std::ostream& out) {
  const int played = s.completed + s.failed;
  // With no levels played this stays 0, so the averages print as 0.0 and nothing is divided by
  // zero. With 4 levels and 90 coins the row shows 90 * 0.25 = 22.5.
  const double perLevel = played > 0 ? 1.0 / played : 0;
  std::ostringstream unlocks;
  for (std::size_t i = 0; i < s.unlocks.size(); ++i) {
    unlocks << (i ? ", " : "") << s.unlocks[i].first << " at level " << s.unlocks[i].second;
  }
  // setw applies to the next output only, so the name is padded to 24 columns and the value is
  // not.
  auto row = [&out](const std::string& name, const std::string& value) {
    out << "  " << std::left << std::setw(24) << name << value << "\n";
  };
  // A stream of its own keeps the fixed notation and precision from changing out.
  auto fixed = [](double v, int digits) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(digits) << v;
    return o.str();
  };
  out << "fruitpress simulate: " << played << " levels, skill " << options.skill << ", seed " << options.seed
      << (s.stalled ? " (stopped: no progress)" : "") << "\n";
  row("levels completed", std::to_string(s.completed));
  row("levels failed", std::to_string(s.failed));
  row("stars 1 / 2 / 3", std::to_string(s.stars[0]) + " / " + std::to_string(s.stars[1]) + " / " + std::to_string(s.stars[2]));
  row("coins per level", fixed(static_cast<double>(s.coins) * perLevel, 1));
  row("coins in total", std::to_string(s.coins));
  row("fruits unlocked", std::to_string(s.unlocks.size()) + (s.unlocks.empty() ? "" : " (" + unlocks.str() + ")"));
  row("game seconds per level", fixed(s.gameSeconds * perLevel, 1));
  // 120 game seconds in 2 wall seconds print as 60 times real time.
  row("wall time", fixed(s.wallSeconds, 2) + " s (" +
                       fixed(s.wallSeconds > 0 ? s.gameSeconds / s.wallSeconds : 0, 0) + " times real time)");
}

int SimulateCommand::Main(const Options& options, std::ostream& out, std::ostream& err) {
  Log::SetConsole(false);  // the table is the output
  const Summary s = Run(options);
  Print(options, s, out);
  if (s.stalled) err << "fruitpress simulate: the player stopped making progress\n";
  // A run cut short by a stop request still returns 0; only a stall gives 1.
  return s.stalled ? 1 : 0;
}

}  // namespace fp
