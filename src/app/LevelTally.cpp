/*
 * Counts level attempts by comparing the game's state from one frame to the next. AfterFrame first
 * looks for a controller with a new id, which starts an attempt and takes stock of the unlocked
 * fruits, and then counts that attempt's end once. Preferences are read through the current
 * engine, so the constructor, coins and AfterFrame make theirs current and then put the previous
 * one back.
 */
#include "app/LevelTally.h"

#include <algorithm>

#include "core/NameKey.h"
#include "core/PrefKeys.h"
#include "level/MainController.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "result/LevelCompObj.h"

namespace fp {

LevelTally::LevelTally(Engine& engine) : engine_(engine) {
  Engine* previous = Engine::TryCurrent();
  engine_.MakeCurrent();
  coinsAtStart_ = PlayerPrefs::GetInt(PrefKeys::CoinBar);
  timeAtStart_ = engine_.time().time;
  if (previous) previous->MakeCurrent();
}

int LevelTally::coins() const {
  Engine* previous = Engine::TryCurrent();
  engine_.MakeCurrent();
  const int now = PlayerPrefs::GetInt(PrefKeys::CoinBar);
  if (previous) previous->MakeCurrent();
  return now - coinsAtStart_;
}

double LevelTally::gameSeconds() const { return engine_.time().time - timeAtStart_; }

int LevelTally::UnlockedFruits(std::vector<std::string>* names) const {
  const MainController* mc = MainController::_Instance.get();
  if (!mc) return 0;
  int n = 0;
  for (const Ref<GameObject>& fruit : mc->HandFruits) {
    if (!fruit) continue;
    const std::string key = NameKey::Of(*fruit);
    if (!NameKey::IsUnlocked(key)) continue;
    ++n;
    if (names) names->push_back(key);
  }
  return n;
}

void LevelTally::AfterFrame() {
  Engine* previous = Engine::TryCurrent();
  engine_.MakeCurrent();
  MainController* mc = MainController::_Instance.get();
  if (mc && mc->id() != level_ && !mc->juiceValues.empty()) {
    // A new attempt: a fresh load of the level scene, set up. Fruits unlocked since the last
    // one came from the reward screen of the level completed last.
    level_ = mc->id();
    levelNum_ = PlayerPrefs::GetInt(PrefKeys::LevelNum);
    counted_ = false;
    std::vector<std::string> names;
    UnlockedFruits(&names);
    // The first attempt only sets the baseline: fruits already unlocked then are not reported as
    // unlocks.
    if (knowFruits_) {
      for (const std::string& name : names) {
        if (std::find(unlockedNames_.begin(), unlockedNames_.end(), name) == unlockedNames_.end()) {
          unlocks_.push_back({name, lastCompletedLevel_});
        }
      }
    }
    unlockedNames_ = std::move(names);
    knowFruits_ = true;
  }
  if (mc && mc->id() == level_ && !counted_) {
    // Tested before StopGame, so a completed level that also stops the game is not a failure. From
    // 4 at the start to 5 now means level 4 was completed.
    if (PlayerPrefs::GetInt(PrefKeys::LevelNum) > levelNum_) {
      counted_ = true;
      ++completed_;
      lastCompletedLevel_ = levelNum_;
      int stars = 1;
      if (mc->LevelCompObj) {
        if (const auto* panel = mc->LevelCompObj->GetComponent<LevelCompObj>()) stars = panel->starCount;
      }
      // Kept within 1 to 3 for the index: 0 stars count as one, in slot 0.
      ++stars_[static_cast<std::size_t>(std::clamp(stars, 1, 3) - 1)];
    } else if (mc->StopGame) {
      counted_ = true;
      ++failed_;
    }
  }
  if (previous) previous->MakeCurrent();
}

}  // namespace fp
