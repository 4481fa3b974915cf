#include "app/Game.h"

#include <atomic>
#include <csignal>
#include <iostream>

#include "app/DataFolder.h"
#include "app/SceneDump.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/FileAnalytics.h"
#include "platform/ui/EventSystem.h"
#include "scenes/SceneCatalog.h"

#if FP_HAVE_SDL
#include "platform/sdl/Backend.h"
#include "platform/sdl/ArtMetrics.h"
#endif

namespace fp {
namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }
constexpr double kHeadlessFrame = 1.0 / 60.0;
}  // namespace

Game::Game(CommandLine cmd, std::filesystem::path dataDir) : cmd_(std::move(cmd)), dataDir_(std::move(dataDir)) {
  if (cmd_.quiet) Log::SetConsole(false);
  prefs_ = PrefStore::OpenFile(dataDir_ / DataFolder::kPrefsFile);
  PlayerPrefs::Install(prefs_.get());
  analytics_ = std::make_unique<FileAnalytics>(dataDir_ / "analytics");
  Analytics::Install(analytics_->Sinks());
  EngineConfig config;
  if (cmd_.seed) config.randomSeed = *cmd_.seed;
  engine_ = std::make_unique<Engine>(config);
  engine_->System<EventSystem>();
  SceneCatalog::RegisterAll(engine_->scenes());
}

Game::~Game() {
  engine_.reset();
  Analytics::Install({});
  PlayerPrefs::Install(nullptr);
}

int Game::Run() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
#if FP_HAVE_SDL
  sdl::InstallArtMetrics();
#endif
  if (cmd_.headless || cmd_.frames || cmd_.screenshotAt) return RunHeadless();
  return RunWindowed();
}

int Game::RunHeadless() {
#if FP_HAVE_SDL
  std::unique_ptr<sdl::Backend> backend;
  if (cmd_.screenshotAt) {
    sdl::BackendOptions options;
    options.headless = true;
    options.audio = false;
    backend = sdl::Backend::Create(*engine_, options);
  }
#endif
  engine_->scenes().LoadScene(0);
  long frame = 0;
  for (;;) {
    if (g_stop) break;
    if (cmd_.frames && frame >= *cmd_.frames) break;
    if (cmd_.screenshotAt && engine_->time().time + 1e-9 >= *cmd_.screenshotAt && frame > 0) break;
    engine_->Tick(kHeadlessFrame);
    ++frame;
  }
  if (cmd_.dumpScene) SceneDump::Write(*engine_, std::cout);
  if (cmd_.screenshotAt) {
#if FP_HAVE_SDL
    if (!backend) return 1;
    backend->Render();
    if (!backend->SaveScreenshot(cmd_.screenshotFile)) return 1;
    Log::Info("screenshot at " + std::to_string(engine_->time().time) + " s written to " + cmd_.screenshotFile);
#else
    Log::Error("this build has no renderer; no screenshot");
    return 1;
#endif
  }
  return 0;
}

int Game::RunWindowed() {
#if FP_HAVE_SDL
  sdl::BackendOptions options;
  auto backend = sdl::Backend::Create(*engine_, options);
  if (!backend) return 1;
  engine_->scenes().LoadScene(0);
  double last = backend->NowSeconds();
  while (!g_stop && backend->PumpEvents()) {
    const double now = backend->NowSeconds();
    engine_->Tick(now - last);
    last = now;
    backend->Render();
  }
  if (cmd_.dumpScene) SceneDump::Write(*engine_, std::cout);
  return 0;
#else
  Log::Warning("this build has no window; running headless");
  return RunHeadless();
#endif
}

}  // namespace fp
