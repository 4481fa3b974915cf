/*
 * Checks that the static PlayerPrefs calls reach whichever store is installed on the current
 * engine, and what they do when there is no store or no engine. The tests install a store through
 * engine.System<PlayerPrefs>() and compare what the static calls return with what the store itself
 * holds. Which engine is current decides the store, so one test nests engines and switches between
 * them with MakeCurrent. The fixture captures the log, because how often a missing store or engine
 * is reported is part of the tested behaviour.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>


#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PrefStore.h"

namespace fp {
namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsole(false); }
  void TearDown() override { Log::SetConsole(true); }

  LogCapture log_;
};

TEST_F(PlayerPrefsTest, ForwardsToTheStoreInstalledOnTheEngine) {
  Engine engine;
  auto store = PrefStore::InMemory();
  store->SetString("name", "Mango");
  engine.System<PlayerPrefs>().Install(store.get());
  EXPECT_EQ(PlayerPrefs::Current(), store.get());

  PlayerPrefs::SetInt("coins", 5);
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Mango");
  // Reading under the other type gives the caller's default and converts nothing: the text "Mango"
  // read as an int gives 9, the int 5 read as text gives "none".
  EXPECT_EQ(PlayerPrefs::GetInt("name", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetString("coins", "none"), "none");
  PlayerPrefs::SetString("glass", "tall");
  EXPECT_EQ(store->GetString("glass"), "tall");
  PlayerPrefs::DeleteKey("coins");
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_TRUE(PlayerPrefs::HasKey("glass"));
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(store->Size(), 0U);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);

  auto other = PrefStore::InMemory();
  other->SetInt("coins", 77);
  // Installing over an existing store takes effect at once: the next read gives 77 from the second
  // store.
  engine.System<PlayerPrefs>().Install(other.get());
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 77);
}

TEST_F(PlayerPrefsTest, EachEngineHasItsOwnStoreAndANewOneStartsWithNone) {
  auto first = PrefStore::InMemory();
  {
    Engine a;
    a.System<PlayerPrefs>().Install(first.get());
    PlayerPrefs::SetInt("LevelNum", 4);
    {
      Engine b;  // current while it lives
      EXPECT_EQ(PlayerPrefs::Current(), nullptr);
      auto second = PrefStore::InMemory();
      b.System<PlayerPrefs>().Install(second.get());
      PlayerPrefs::SetInt("LevelNum", 9);
      EXPECT_EQ(second->GetInt("LevelNum"), 9);
      a.MakeCurrent();
      EXPECT_EQ(PlayerPrefs::GetInt("LevelNum"), 4);
      // Without this a would already be current, and the check after the block would not show that
      // ending b hands back to a.
      b.MakeCurrent();
    }
    EXPECT_EQ(PlayerPrefs::Current(), first.get());  // the outer engine is current again
  }
  EXPECT_EQ(first->GetInt("LevelNum"), 4);
  Engine later;
  EXPECT_EQ(PlayerPrefs::Current(), nullptr);
}

TEST_F(PlayerPrefsTest, WithoutAStoreLogsOnceAndActsAsAnEmptyStoreOfThatEngine) {
  {
    Engine engine;
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::SetInt("coins", 8);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 8);
    PlayerPrefs::DeleteKey("coins");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::SetInt("coins", 8);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_EQ(log_.Count(LogLevel::Error, "PlayerPrefs"), 1);

    // Installing and removing a store again starts a new period that is reported again.
    auto store = PrefStore::InMemory();
    engine.System<PlayerPrefs>().Install(store.get());
    engine.System<PlayerPrefs>().Install(nullptr);
    // Two reads but one new error: the count goes from 1 to 2.
    PlayerPrefs::GetInt("coins");
    PlayerPrefs::GetInt("coins");
    EXPECT_EQ(log_.Count(LogLevel::Error), 2);
  }
  Engine next;  // the stand-in went with its engine
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
}

TEST_F(PlayerPrefsTest, WithNoEngineReadsGiveTheirDefaultsAndWritesAreDropped) {
  ASSERT_EQ(Engine::TryCurrent(), nullptr);
  PlayerPrefs::SetInt("coins", 8);
  PlayerPrefs::SetString("name", "Kiwi");
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 2), 2);
  EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_EQ(PlayerPrefs::Current(), nullptr);
  // The two writes, two reads and HasKey account for the five reports, unlike a missing store,
  // where one report covers a whole period.
  EXPECT_EQ(log_.Count(LogLevel::Error, "no engine"), 5);
}

}  // namespace
}  // namespace fp
