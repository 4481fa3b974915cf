#include "platform/engine/EngineResets.h"

#include <gtest/gtest.h>

#include "support/Harness.h"

namespace fp::test {
namespace {

int g_combo = 0;  // stands for a plain static of the game
const bool kComboReset = EngineResets::Add([] { g_combo = 0; });

TEST(EngineResetsTest, ANewEngineResetsTheStaticsWhileSceneLoadsKeepThem) {
  {
    Harness h;
    h.Register("Level", [](Scene& s) { s.CreateObject("Root"); });
    h.Load("Level");
    g_combo = 5;
    h.Load("Level");
    h.Step();
    EXPECT_EQ(g_combo, 5);
  }
  EXPECT_EQ(g_combo, 5);  // nothing runs when an engine goes
  Harness next;
  EXPECT_EQ(g_combo, 0);
}

}  // namespace
}  // namespace fp::test
