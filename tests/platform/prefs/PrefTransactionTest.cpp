/*
 * Checks that a PrefTransaction holds store changes back from the backend until the outermost
 * scope ends, while reads inside it already see them. The fixture gives the backend to the store
 * but keeps a raw pointer to it, so the tests can compare what is pending in store_ with what has
 * been committed in stored_.
 */
#include "platform/prefs/PrefTransaction.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Log.h"
#include "platform/prefs/MemoryPrefsBackend.h"

namespace fp {
namespace {

class PrefTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    auto backend = std::make_unique<MemoryPrefsBackend>(PrefMap{{"Coins", 50}, {"Old", 1}});
    stored_ = backend.get();
    store_ = std::make_unique<PrefStore>(std::move(backend));
  }

  // Owned by store_ and valid only while store_ lives.
  MemoryPrefsBackend* stored_ = nullptr;
  std::unique_ptr<PrefStore> store_;
  LogCapture log_;
};

TEST_F(PrefTransactionTest, ChangesReachTheBackendTogetherWhenTheOutermostScopeEnds) {
  {
    PrefTransaction outer(*store_);
    store_->SetInt("Coins", 20);
    store_->SetString("Name", "Fig");
    store_->DeleteKey("Old");
    {
      PrefTransaction inner(store_.get());
      store_->SetInt("Fruit3", 1);
      EXPECT_EQ(store_->GetInt("Coins"), 20) << "reads inside see the pending values";
      EXPECT_FALSE(store_->HasKey("Old"));
    }
    EXPECT_EQ(stored_->Stored(), (PrefMap{{"Coins", 50}, {"Old", 1}}))
        << "a nested scope joins the outer one and commits nothing of its own";
    // Four keys are pending: Coins, Name, the deleted Old and Fruit3; a deletion counts as an
    // unsaved change too.
    EXPECT_EQ(store_->Unsaved(), 4U);
  }
  EXPECT_EQ(stored_->Stored(),
            (PrefMap{{"Coins", 20}, {"Fruit3", 1}, {"Name", std::string("Fig")}}));
  EXPECT_EQ(store_->Unsaved(), 0U);

  store_->SetInt("Coins", 21);
  EXPECT_EQ(stored_->Stored().at("Coins"), PrefValue(21)) << "outside a scope each change commits";
}

TEST_F(PrefTransactionTest, DeleteAllInsideAScopeClearsFirstThenKeepsLaterChanges) {
  {
    PrefTransaction scope(*store_);
    store_->DeleteAll();
    store_->SetInt("LevelNum", 1);
    // The two starting entries are still in the backend, so neither the clear nor the write has
    // gone through.
    EXPECT_EQ(stored_->Stored().size(), 2U);
  }
  EXPECT_EQ(stored_->Stored(), (PrefMap{{"LevelNum", 1}}));
}

TEST_F(PrefTransactionTest, AScopeWithoutAStoreDoesNothing) {
  { PrefTransaction none(nullptr); }
  { PrefTransaction empty(*store_); }
  EXPECT_EQ(stored_->Stored(), (PrefMap{{"Coins", 50}, {"Old", 1}}));
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace fp
