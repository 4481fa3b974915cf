/*
 * Builds one run of the game around an Engine and drives it to an exit status. The constructor
 * opens the log, preferences and analytics, hands them to the engine's systems and registers the
 * scenes. Run sets up the input drivers, then enters a fixed-step or a windowed loop. Both loops
 * keep one order: BeforeFrame lets the script and autoplay act, Tick runs the frame, and
 * AfterFrame lets the recorder note it. After either loop FinishRecording writes the play out.
 */
#include "app/Game.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/DataFolder.h"
#include "app/PlayRecorder.h"
#include "app/PlayScript.h"
#include "app/ScriptPlayer.h"
#include "app/SceneDump.h"
#include "app/StopSignal.h"
#include "app/ShippedRemoteSettings.h"
#include "art/AppIcon.h"
#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/LogFile.h"
#include "platform/engine/Sprite.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/sdk/AdSdkConfig.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/FileAnalytics.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/RemoteSettings.h"
#include "platform/sdk/SecondNetworkSdk.h"
#include "platform/ui/EventSystem.h"
#include "ads/TestAdCalls.h"
#include "promo/SelfCrossPromotionHandler.h"
#include "scenes/SceneCatalog.h"

#if FP_HAVE_SDL
#include "platform/sdl/Backend.h"
#endif

namespace fp {
namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
}  // namespace

Game::Game(CommandLine cmd, std::filesystem::path dataDir)
    : cmd_(std::move(cmd)), dataDir_(std::move(dataDir)), assets_(std::make_unique<art::GameAssetSource>()) {
  if (cmd_.quiet) Log::SetConsole(false);
  logFile_ = std::make_unique<LogFile>(dataDir_ / DataFolder::kLogFile);
  prefs_ = PrefStore::OpenFile(dataDir_ / DataFolder::kPrefsFile);
  analytics_ = std::make_unique<FileAnalytics>(dataDir_ / "analytics");
  EngineConfig config;
  if (cmd_.seed) config.randomSeed = *cmd_.seed;
  engine_ = std::make_unique<Engine>(config);
  engine_->System<PlayerPrefs>().Install(prefs_.get());
  engine_->System<Analytics>().Install(analytics_->Sinks());
  engine_->System<EventSystem>();
  // The real device services: links open in the user's browser; files live in the data folder.
  Device& device = engine_->System<Device>();
  device.SetUrlOpener(std::make_unique<SpawnUrlOpener>());
  device.persistentDataPath = dataDir_;
  if (!cmd_.pingTarget.empty()) device.pingTarget = cmd_.pingTarget;
  auto& remote = engine_->System<RemoteSettings>();
  // A settings file named on the command line takes the place of the local settings and rules out
  // the fetch. Otherwise local settings are loaded before the fetch is started.
  if (cmd_.remoteSettingsFile.empty()) {
    remote.LoadLocalOrCache(dataDir_, ShippedRemoteSettings());
    if (!cmd_.remoteSettingsUrl.empty()) remote.Fetch(cmd_.remoteSettingsUrl, dataDir_ / RemoteSettings::kCacheFileName);
  } else {
    remote.LoadFile(cmd_.remoteSettingsFile);
  }
  SelfCrossPromotionHandler::urlOverride = cmd_.promoUrl;
  TestAdCalls::enabled = cmd_.adTestPanel;  // after the engine: a new engine clears it
  ConfigureAdSdks();
  SceneCatalog::RegisterAll(engine_->scenes());
}

// The simulated ad SDKs: the file's behaviour over the defaults. Headless, nobody can press an
// ad's close button, so a shown ad closes itself once it has run.
void Game::ConfigureAdSdks() {
  AdSdkConfig config;
  if (!cmd_.adsConfigFile.empty()) {
    std::string error;
    if (!AdSdkConfig::LoadFile(cmd_.adsConfigFile, config, error)) {
      Log::Error(error + "; the default ad behaviour is used");
      // Back to the defaults, since a failed load may have filled in part of config.
      config = AdSdkConfig{};
    }
  }
  // The same test as in Run: a frame budget or a screenshot time makes the run headless even when
  // headless itself is not set.
  const bool headless = cmd_.headless || cmd_.frames || cmd_.screenshotAt;
  AdSimulator& mediation = engine_->System<MediationSdk>().simulator();
  mediation.Configure(config.mediation);
  mediation.autoClose = headless;
  AdSimulator& second = engine_->System<SecondNetworkSdk>().simulator();
  second.Configure(config.secondNetwork);
  second.autoClose = headless;
}

Game::~Game() {
  // The drivers hold the engine and hook into it: they go first.
  autoplay_ = nullptr;
  recorder_.reset();
  player_.reset();
  // The engine was handed prefs_ and the analytics sinks, so it goes before their owners, which
  // are destroyed after this body. The log file stays open while the engine shuts down.
  engine_.reset();
  logFile_.reset();
}

int Game::Run() {
  art::InstallArtMetrics();
  if (const int status = PrepareInputDrivers(); status != 0) return status;
  if (cmd_.headless || cmd_.frames || cmd_.screenshotAt) return RunHeadless();
  return RunWindowed();
}

// The script is read first, so a bad one returns before the recording file is opened and perhaps
// created. A missing autoplay factory only warns, and the run goes on.
int Game::PrepareInputDrivers() {
  if (!cmd_.scriptFile.empty()) {
    std::string error;
    auto script = PlayScript::ReadFile(cmd_.scriptFile, error);
    if (!script) {
      std::cerr << "fruitpress: " << cmd_.scriptFile << ": " << error << "\n";
      return 2;
    }
    player_ = std::make_unique<ScriptPlayer>(*engine_, std::move(*script));
  }
  if (!cmd_.recordFile.empty()) {
    // Fail now rather than lose the play at the end; append mode leaves an old file as it is.
    if (!std::ofstream(cmd_.recordFile, std::ios::app)) {
      std::cerr << "fruitpress: cannot write the recording to " << cmd_.recordFile << "\n";
      return 2;
    }
    recorder_ = std::make_unique<PlayRecorder>(*engine_);
  }
  if (cmd_.autoplay) {
    if (autoplayFactory_) {
      autoplay_ = autoplayFactory_(*engine_);
    } else {
      Log::Warning("autoplay is not available in this build");
    }
  }
  return 0;
}

void Game::BeforeFrame(double realDeltaSeconds) {
  if (player_) player_->BeforeTick(realDeltaSeconds);
  if (autoplay_) autoplay_(realDeltaSeconds);
}

void Game::AfterFrame() {
  if (recorder_) recorder_->AfterTick();
}

bool Game::ScriptOver(long framesRun) const {
  // At least one frame runs, even when the script is finished from the start.
  return player_ && !cmd_.frames && framesRun > 0 && player_->Finished();
}

int Game::FinishRecording() {
  if (player_) {
    Log::Info("play script: " + std::to_string(player_->stepsPlayed()) + " of " +
              std::to_string(player_->script().steps.size()) + " steps played by " +
              PlayScript::FormatNumber(engine_->time().time) + " s");
  }
  if (!recorder_) return 0;
  // Only here is an older recording replaced; until now the file was just opened for appending.
  std::ofstream out(cmd_.recordFile, std::ios::binary | std::ios::trunc);
  out << recorder_->Text();
  // The flush brings out write errors, such as a full disk, while they can still be reported. A
  // failed open ends here too, because the stream stays in its failed state.
  if (!out.flush()) {
    Log::Error("cannot write the recording to " + cmd_.recordFile);
    return 1;
  }
  Log::Info("play recorded to " + cmd_.recordFile);
  return 0;
}

int Game::RunHeadless() {
#if FP_HAVE_SDL
  std::unique_ptr<sdl::Backend> backend;
  if (cmd_.screenshotAt) {
    sdl::BackendOptions options;
    options.headless = true;
    options.audio = false;
    backend = sdl::Backend::Create(*engine_, *assets_, options);
  }
#endif
  engine_->scenes().LoadScene(0);
  long frame = 0;
  for (;;) {
    if (StopSignal::Requested()) break;
    // Tested before the frame runs, so a budget of 60 gives frames 0 to 59, one second at this
    // step.
    if (cmd_.frames && frame >= *cmd_.frames) break;
    // The margin absorbs rounding: thirty steps of 1/60 s add up to 0.49999999999999994, and a
    // shot at 0.5 s is still taken then. The frame test makes time 0 wait for one frame.
    if (cmd_.screenshotAt && engine_->time().time + 1e-9 >= *cmd_.screenshotAt && frame > 0) break;
    if (ScriptOver(frame)) break;
    BeforeFrame(kHeadlessFrame);
    engine_->Tick(kHeadlessFrame);
    AfterFrame();
    ++frame;
  }
  if (cmd_.dumpScene) SceneDump::Write(*engine_, std::cout);
  // Comes before the screenshot, so a failed screenshot does not lose the recording.
  if (const int status = FinishRecording(); status != 0) return status;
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
  options.title = "Fruitpress";
  options.windowStateFile = dataDir_ / DataFolder::kWindowFile;
  const art::Bitmap icon = art::AppIcon::Render(128);
  options.icon = std::make_shared<Texture2D>(Texture2D{icon.Width(), icon.Height(), icon.Data()});
  auto backend = sdl::Backend::Create(*engine_, *assets_, options);
  if (!backend) return 1;
  engine_->scenes().LoadScene(0);
  // Read after LoadScene, so the time spent in that call is not part of the first frame's length.
  double last = backend->NowSeconds();
  long frame = 0;
  // The tests run left to right: a stop request ends the loop without pumping events again.
  while (!StopSignal::Requested() && backend->PumpEvents() && !ScriptOver(frame)) {
    const double now = backend->NowSeconds();
    BeforeFrame(now - last);
    engine_->Tick(now - last);
    AfterFrame();
    // Keeps the reading from the top of the loop instead of taking a new one, so the time spent in
    // Tick, Render and the wait counts towards the next frame.
    last = now;
    ++frame;
    backend->Render();
    if (StopSignal::TakeReport()) backend->LogFrameCounts();
    backend->WaitForNextFrame();
  }
  if (cmd_.dumpScene) SceneDump::Write(*engine_, std::cout);
  return FinishRecording();
#else
  Log::Warning("this build has no window; running headless");
  return RunHeadless();
#endif
}

}  // namespace fp
