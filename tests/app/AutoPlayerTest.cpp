#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "app/LevelTally.h"
#include "level/MainController.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

// A level of a given number of layers: the first seed from 1 whose order has that many.
MainController& LevelWithLayers(PlaySession& play, int level, int layers) {
  for (uint32_t seed = 1;; ++seed) {
    MainController& mc = play.StartLevel(level, seed);
    if ((mc.SingleJuice_Bool ? 1 : mc.DoubleJuice_Bool ? 2 : 3) == layers) return mc;
  }
}

// The built-in player makes whole juices of one, two and three layers with the right fruit.
TEST(AutoPlayerTest, MakesFullJuicesOfEveryKindWithTheRightFruit) {
  const struct {
    int level;
    int layers;
  } cases[] = {{1, 1}, {3, 1}, {6, 2}, {9, 2}, {9, 3}, {14, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.layers) + " layers");
    PlaySession play;
    MainController& mc = LevelWithLayers(play, c.level, c.layers);
    AutoPlayer player(play.h.engine());
    const int coinsBefore = play.h.prefs().GetInt("CoinBar");
    for (int frame = 0; frame < 60 * 30 && player.juicesDone() == 0; ++frame) {
      player.BeforeFrame();
      play.h.Step();
    }
    EXPECT_EQ(player.juicesDone(), 1);
    EXPECT_TRUE(mc.JuiceFull);
    EXPECT_FALSE(mc.StopGame);
    EXPECT_EQ(mc.GameOverVal, 0);
    EXPECT_EQ(mc.CoinCount, 10 * c.layers);
    EXPECT_EQ(play.h.prefs().GetInt("CoinBar") - coinsBefore, 10 * c.layers);
  }
}

// Skill decides every choice and hold: a perfect player takes three stars; one who is always
// wrong picks no ordered fruit and holds the press at the bottom until the level fails.
TEST(AutoPlayerTest, SkillDecidesTheChoicesTheHoldsAndSoTheStars) {
  const struct {
    double skill;
    int level, layers;
  } cases[] = {{1, 9, 3}, {1, 2, 1}, {0, 1, 1}, {0, 14, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("skill " + std::to_string(c.skill) + ", level " + std::to_string(c.level));
    PlaySession play;
    MainController& mc = LevelWithLayers(play, c.level, c.layers);
    AutoPlayer player(play.h.engine(), {c.skill, 3});
    LevelTally tally(play.h.engine());
    for (int frame = 0; frame < 60 * 60 && tally.played() == 0; ++frame) {
      player.BeforeFrame();
      play.h.Step();
      tally.AfterFrame();
    }
    ASSERT_EQ(tally.played(), 1);
    if (c.skill == 1) {
      EXPECT_EQ(tally.stars()[2], 1);
      EXPECT_EQ(player.rightChoices(), 3);
      EXPECT_EQ(mc.CoinCount, 10 * c.layers + 30);
    } else if (c.skill == 0) {
      EXPECT_EQ(mc.IngreBar_Val, 0);
      EXPECT_EQ(tally.failed(), 1);
      EXPECT_GT(mc.GameOverVal, 30);
    }
  }
}

}  // namespace
}  // namespace fp::test
