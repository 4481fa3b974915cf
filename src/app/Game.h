#pragma once
// Game: one run of fruitpress — the engine, the preference store, the scenes and the frame
// loop, windowed (SDL) or headless (fixed 60 frames per second of game time).
#include <filesystem>
#include <functional>
#include <memory>

#include "app/CommandLine.h"

namespace fp {

class AssetSource;
class Engine;
class PrefStore;
class FileAnalytics;
class ScriptPlayer;
class PlayRecorder;
class LogFile;

class Game {
 public:
  Game(CommandLine cmd, std::filesystem::path dataDir);
  ~Game();
  // Runs until the window closes, the frame budget is used, the screenshot is taken, or the
  // play script (--script) is over. Returns 2 before running when the script is bad or the
  // recording (--record) cannot be written.
  int Run();

  // The built-in player behind --autoplay: called right before every frame with that frame's
  // real duration, it plays by queuing input on the engine (engine.input().Queue).
  using AutoplayDriver = std::function<void(double realDeltaSeconds)>;
  using AutoplayFactory = std::function<AutoplayDriver(Engine& engine)>;
  // Plugs the built-in player in (before Run); without one --autoplay only logs that it is
  // not available in this build.
  void SetAutoplayFactory(AutoplayFactory factory) { autoplayFactory_ = std::move(factory); }

 private:
  int RunHeadless();
  int RunWindowed();
  // Loads the play script, opens the recording, starts the autoplay; an exit status on failure.
  int PrepareInputDrivers();
  void ConfigureAdSdks();
  void BeforeFrame(double realDeltaSeconds);
  void AfterFrame();
  // Whether the play script says the run is over (never without a script, or with --frames).
  bool ScriptOver(long framesRun) const;
  // Writes the recording, if any; an exit status.
  int FinishRecording();

  CommandLine cmd_;
  std::filesystem::path dataDir_;
  std::unique_ptr<LogFile> logFile_;           // the log's copy in the data folder, for support
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<FileAnalytics> analytics_;  // the analytics sinks, JSON lines under the data folder
  std::unique_ptr<AssetSource> assets_;       // the game's pictures and sounds, for the backend
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ScriptPlayer> player_;      // --script
  std::unique_ptr<PlayRecorder> recorder_;    // --record
  AutoplayFactory autoplayFactory_;
  AutoplayDriver autoplay_;                   // --autoplay, when a factory is plugged in
};

}  // namespace fp
