#pragma once
// Game: one run of fruitpress — the engine, the preference store, the scenes and the frame
// loop, windowed (SDL) or headless (fixed 60 frames per second of game time).
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"

namespace fp {

class Engine;
class PrefStore;
class FileAnalytics;

class Game {
 public:
  Game(CommandLine cmd, std::filesystem::path dataDir);
  ~Game();
  // Runs until the window closes, the frame budget is used, or the screenshot is taken.
  int Run();

 private:
  int RunHeadless();
  int RunWindowed();
  CommandLine cmd_;
  std::filesystem::path dataDir_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<FileAnalytics> analytics_;  // the analytics sinks, JSON lines under the data folder
  std::unique_ptr<Engine> engine_;
};

}  // namespace fp
