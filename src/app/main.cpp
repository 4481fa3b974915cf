// fruitpress: the game's entry point. See CommandLine.h for the options.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/Game.h"
#include "app/PrefsCommand.h"
#include "app/SimulateCommand.h"
#include "app/StopSignal.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
  fp::StopSignal::Install();
  const std::vector<std::string> args(argv + 1, argv + argc);
  int status = 0;
  auto cmd = fp::CommandLine::Read(args, std::cout, std::cerr, status);
  if (!cmd) return status;  // help, version or a bad command line
  // Simulate leaves before the data folder is resolved, so it runs even where no folder can be
  // found.
  if (cmd->mode == fp::CommandLine::Mode::Simulate) return fp::SimulateCommand::Main(cmd->simulate, std::cout, std::cerr);
  std::string error;
  const auto dataDir = fp::DataFolder::Resolve(cmd->dataDir, error);
  if (dataDir.empty()) {
    std::cerr << "fruitpress: " << error << "\n";
    return cmd->dataDir.empty() ? 1 : 2;  // a folder the user named is bad input
  }
  if (cmd->mode == fp::CommandLine::Mode::PrefsList || cmd->mode == fp::CommandLine::Mode::PrefsSet) {
    return fp::PrefsCommand::Run(*cmd, dataDir / fp::DataFolder::kPrefsFile, std::cout, std::cerr);
  }
  // Copied out here because the next line moves *cmd into the game, after which its fields must
  // not be read. Without a seed on the command line the auto player uses 1.
  const fp::AutoPlayerOptions autoplay{cmd->autoplaySkill, cmd->seed.value_or(1)};
  fp::Game game(std::move(*cmd), dataDir);
  game.SetAutoplayFactory([autoplay](fp::Engine& engine) -> fp::Game::AutoplayDriver {
    // The driver returned below holds this shared pointer, so the player lives as long as the
    // driver does. The engine is held by reference and must outlive both.
    auto player = std::make_shared<fp::AutoPlayer>(engine, autoplay);
    return [player](double) { player->BeforeFrame(); };
  });
  return game.Run();
}
