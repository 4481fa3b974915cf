// The level loop end to end from a fresh install: the built-in player's finger on the game's
// own scenes, headless: splash, level, completion panel, reward screen, loading, next level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AssignAdIds_Tq.h"
#include "app/AutoPlayer.h"
#include "app/LevelTally.h"
#include "level/MainController.h"
#include "platform/engine/Scenes.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "scenes/SceneCatalog.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

class LevelLoopTest : public ::testing::Test {
 protected:
  // Plays until level `level` has started (its order is on the buttons); false if it did not
  // within `minutes` of play. Keeps the scenes passed through.
  bool PlayUntilLevelStarts(int level, int minutes) {
    for (long frame = 0; frame < 60L * 60 * minutes; ++frame) {
      const MainController* mc = MainController::_Instance.get();
      if (mc && mc->level() == level && h.prefs().GetInt("LevelNum") == level && !mc->juiceValues.empty() &&
          tally.played() == level - 1) {
        return true;
      }
      player.BeforeFrame();
      h.Step();
      tally.AfterFrame();
      const std::string& scene = SceneManager::GetActiveScene().name();
      if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    }
    return false;
  }
  // The level reports ("Level 1": "Start" and the like), in order.
  // Errors other than the cross-promotion's download failing on a machine without the
  // internet (its address answers nowhere in tests).
  int Errors() const {
    int n = 0;
    for (const LogEntry& e : h.log().Entries()) n += e.level == LogLevel::Error && e.text.find("(http") == std::string::npos;
    return n;
  }
  std::vector<AnalyticsParams> LevelReports() const {
    std::vector<AnalyticsParams> out;
    for (const RecordedAnalytics& r : h.analytics().Of(AnalyticsSinkKind::EventReport)) {
      if (r.name == AssignAdIds_Tq::kLevelEvent) out.push_back(r.params);
    }
    return out;
  }

  PlaySession play;
  Harness& h = play.h;
  AutoPlayer player{h.engine()};
  LevelTally tally{h.engine()};
  std::vector<std::string> scenes;
};

TEST_F(LevelLoopTest, LevelOneToTwoPaysTheStarsAndReportsTheLevelsInOrder) {
  h.Load(SceneCatalog::kSplash);  // the app's start
  ASSERT_TRUE(PlayUntilLevelStarts(2, 3));
  EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "JuiceMaking", "Loading", "JuiceMaking"}));
  EXPECT_EQ(tally.completed(), 1);
  EXPECT_EQ(tally.stars()[2], 1);
  // The fruit and the three choices at 10 each, three stars at 50.
  EXPECT_GE(h.prefs().GetInt("CoinBar"), 40 + 150);
  EXPECT_EQ(h.prefs().GetInt("DumCount"), 1);
  EXPECT_EQ(LevelReports(), (std::vector<AnalyticsParams>{
                                {{"Level 1", "Start"}}, {{"Level 1", "Complete"}}, {{"Level 2", "Start"}}}));
  EXPECT_EQ(Errors(), 0);
}

TEST_F(LevelLoopTest, TenLevelsInARowMoveTheCounterOnByTenAndUnlockAFruitAtTheFifthAndTenth) {
  play.Boot();
  const int firstLevel = h.prefs().GetInt("LevelNum");
  ASSERT_TRUE(PlayUntilLevelStarts(firstLevel + 10, 30)) << "completed " << tally.completed() << ", failed " << tally.failed();
  EXPECT_EQ(h.prefs().GetInt("LevelNum"), firstLevel + 10);
  EXPECT_EQ(tally.completed(), 10);
  EXPECT_EQ(tally.failed(), 0);
  // The reward screen unlocks at the fifth and tenth; the wheel offered at the third and
  // eighth may win a fruit too.
  std::vector<std::string> rewarded;
  for (const LevelTally::Unlock& u : tally.unlocks()) {
    if (u.level == 5 || u.level == 10) {
      rewarded.push_back(u.fruit);
    } else {
      EXPECT_TRUE(u.level == 3 || u.level == 8) << u.fruit << " unlocked after level " << u.level;
    }
  }
  ASSERT_EQ(rewarded.size(), 2u);
  EXPECT_NE(rewarded[0], rewarded[1]);
  EXPECT_EQ(h.prefs().GetInt("DumCount"), 0);
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace fp::test
