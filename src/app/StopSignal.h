#pragma once
// StopSignal: SIGINT and SIGTERM ask the program to stop at the next frame instead of ending
// it on the spot, so the run closes its files and writes its recording. SIGUSR1 asks a window
// to log how many frames it has presented, drawn and left unchanged (benchmarks read it).
//
//   Install     sets the handlers and lets the two signals through; main calls it first thing,
//               so a signal sent while the game is still starting is not lost to the default
//               action
//   Requested   whether one arrived
//   TakeReport  whether a SIGUSR1 arrived since the last call
#include <atomic>

namespace fp {

class StopSignal {
 public:
  StopSignal() = delete;

  static void Install();
  static bool Requested();
  static bool TakeReport();
};

}  // namespace fp
