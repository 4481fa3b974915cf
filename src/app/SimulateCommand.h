#pragma once
// SimulateCommand: `fruitpress simulate` plays levels headless with the built-in player, as
// fast as the machine allows, and prints one summary table for economy balancing and QA.
//
//   fruitpress simulate --levels N [--skill P] [--seed S] [--data-dir D]
//
// Without --data-dir the run starts from a fresh install and saves nothing; with it, the run
// goes on from D's saved progress, saves there and appends to D's analytics files. The
// network counts as reachable, so the offline pause never stops a simulation, and nothing is
// downloaded (the remote settings switch the cross-promotion off).
#include <iosfwd>
#include <string>
#include <vector>

namespace fp {

class SimulateCommand {
 public:
  struct Options {
    long levels = 0;
    double skill = 1;
    unsigned seed = 1;
    std::string dataDir;  // empty: a fresh install in memory
  };
  // What a run counted.
  struct Summary {
    int completed = 0, failed = 0;
    int stars[3] = {0, 0, 0};
    long coins = 0;
    std::vector<std::pair<std::string, int>> unlocks;  // fruit, level
    double gameSeconds = 0;
    double wallSeconds = 0;
    bool stalled = false;  // the player stopped making progress
  };

  // The options come from the command line (CommandLine.h).
  static Summary Run(const Options& options);
  static void Print(const Options& options, const Summary& summary, std::ostream& out);
  // The whole command: run, print; the program's exit status.
  static int Main(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace fp
