#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/prefs/PrefStore.h"

namespace fp {
namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    PlayerPrefs::Install(nullptr);
  }
  void TearDown() override { PlayerPrefs::Install(nullptr); }

  LogCapture log_;
};

TEST_F(PlayerPrefsTest, ForwardsToTheInstalledStore) {
  auto store = PrefStore::InMemory();
  store->SetString("name", "Mango");
  PlayerPrefs::Install(store.get());
  EXPECT_EQ(PlayerPrefs::Current(), store.get());

  PlayerPrefs::SetInt("coins", 5);
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Mango");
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
  PlayerPrefs::Install(other.get());
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 77);
}

TEST_F(PlayerPrefsTest, WithoutAStoreLogsOnceAndActsAsAnEmptyMemoryStore) {
  EXPECT_EQ(PlayerPrefs::Current(), nullptr);
  PlayerPrefs::DeleteAll();  // the stand-in lives for the whole process
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::SetInt("coins", 8);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 8);
  PlayerPrefs::DeleteKey("coins");
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  EXPECT_EQ(log_.Count(LogLevel::Error, "PlayerPrefs"), 1);

  // Installing and removing a store again starts a new period that is reported again.
  auto store = PrefStore::InMemory();
  PlayerPrefs::Install(store.get());
  PlayerPrefs::Install(nullptr);
  PlayerPrefs::GetInt("coins");
  PlayerPrefs::GetInt("coins");
  EXPECT_EQ(log_.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace fp
