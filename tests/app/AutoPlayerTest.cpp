#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "level/MainController.h"
#include "platform/engine/Random.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// The built-in player makes whole juices of one, two and three layers without failing.
TEST(AutoPlayerTest, MakesFullJuicesOfEveryKindWithTheRightFruit) {
  const struct {
    int level;
    int layers;
  } cases[] = {{1, 1}, {3, 1}, {6, 2}, {9, 2}, {9, 3}, {14, 3}};
  for (const auto& c : cases) {
    Harness h;
    SceneCatalog::RegisterAll(h.engine().scenes());
    h.Load("Splash");
    h.Step();
    uint32_t seed = 1;
    MainController* mc = nullptr;
    for (;; ++seed) {
      h.prefs().SetInt("LevelNum", c.level);
      Random::InitState(seed);
      h.Load("JuiceMaking");
      h.Step();
      mc = MainController::_Instance.get();
      const int layers = mc->SingleJuice_Bool ? 1 : mc->DoubleJuice_Bool ? 2 : 3;
      if (layers == c.layers) break;
    }
    AutoPlayer player(h.engine());
    const int coinsBefore = h.prefs().GetInt("CoinBar");
    for (int frame = 0; frame < 60 * 30 && player.juicesDone() == 0; ++frame) {
      player.BeforeFrame();
      h.Step();
    }
    EXPECT_EQ(player.juicesDone(), 1) << "level " << c.level;
    EXPECT_TRUE(mc->JuiceFull);
    EXPECT_FALSE(mc->StopGame);
    EXPECT_EQ(mc->GameOverVal, 0);
    EXPECT_EQ(mc->CoinCount, 10 * c.layers) << "level " << c.level << " layers " << c.layers << " seed " << seed << " score " << mc->IngreBar_Val;
    EXPECT_EQ(h.prefs().GetInt("CoinBar") - coinsBefore, 10 * c.layers);
  }
}

}  // namespace
}  // namespace fp::test
