#pragma once
// LevelTally: watches a run of the game from outside, frame by frame, and counts what an
// economy designer asks of it: levels completed and failed, stars, coins, fruits unlocked and
// at which level, and game time. It reads the level controller, the completion panel and the
// saved progress; it changes nothing.
//
//   AfterFrame()   call after each Engine::Tick
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace fp {

class Engine;

class LevelTally {
 public:
  struct Unlock {
    std::string fruit;
    int level = 0;  // the level whose reward screen unlocked it
  };

  explicit LevelTally(Engine& engine);
  void AfterFrame();

  int completed() const { return completed_; }
  int failed() const { return failed_; }
  int played() const { return completed_ + failed_; }
  // Completed levels by stars: [0] one star, [1] two, [2] three.
  const std::array<int, 3>& stars() const { return stars_; }
  // Coins gained since the tally began (the balance now less the balance then).
  int coins() const;
  const std::vector<Unlock>& unlocks() const { return unlocks_; }
  double gameSeconds() const;

 private:
  int UnlockedFruits(std::vector<std::string>* names) const;

  Engine& engine_;
  ObjectId level_;               // the controller of the attempt being watched
  int levelNum_ = 0;             // "LevelNum" when the attempt began
  bool counted_ = false;         // this attempt's end has been counted
  int completed_ = 0, failed_ = 0;
  std::array<int, 3> stars_{};
  int coinsAtStart_ = 0;
  double timeAtStart_ = 0;
  std::vector<std::string> unlockedNames_;
  bool knowFruits_ = false;
  int lastCompletedLevel_ = 0;
  std::vector<Unlock> unlocks_;
};

}  // namespace fp
