#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// Counts the assets a load prepares.
class CountingAssets : public AssetService {
 public:
  std::vector<std::string> prepared;
  std::vector<std::string> keptOnRelease;
  void Prepare(const std::string& name) override { prepared.push_back(name); }
  void ReleaseUnused(const std::vector<std::string>& inUse) override { keptOnRelease = inUse; }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.engine().SetAssetService(&assets);
    h.Register("Start", [](Scene& s) { s.CreateObject("First"); });
    h.Register("Big", [](Scene& s) {
      for (int i = 0; i < 20; ++i) {
        auto& r = s.CreateObject("Sprite" + std::to_string(i)).AddComponent<SpriteRenderer>();
        r.sprite = Sprite::Named("item/" + std::to_string(i));
      }
    });
    h.Load("Start");
  }
  void TearDown() override { h.engine().SetAssetService(nullptr); }
  Harness h;
  CountingAssets assets;
};

TEST_F(SceneTest, AsyncLoadReportsProgressHoldsAtNineTenthsAndActivatesWhenAllowed) {
  h.engine().scenes().assetsPerFrame = 5;
  AsyncOperationPtr op = SceneManager::LoadSceneAsync("Big");
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 10; ++i) {
    h.Step();
    progress.push_back(op->progress());
  }
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress[1], 0.9f * 5 / 20);
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
  EXPECT_EQ(assets.prepared.size(), 20u);  // all prepared before activation

  op->allowSceneActivation = true;
  h.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Big");
  EXPECT_NE(h.Find("Sprite7"), nullptr);
  EXPECT_EQ(h.Find("First"), nullptr);
}

TEST_F(SceneTest, AHeldLoadWhoseOperationNoOneHoldsIsDroppedWithItsStagedScene) {
  AsyncOperationPtr held = SceneManager::LoadSceneAsync("Big");
  held->allowSceneActivation = false;
  const std::weak_ptr<AsyncOperation> seen = held;
  h.Step(5);
  Resources::UnloadUnusedAssets();
  h.Step();
  EXPECT_EQ(assets.keptOnRelease.size(), 20u);  // the held load's pictures are still needed

  held.reset();
  h.Step();
  EXPECT_TRUE(seen.expired());
  Resources::UnloadUnusedAssets();
  h.Step();
  EXPECT_TRUE(assets.keptOnRelease.empty());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");

  // A load free to activate goes on when its operation is dropped at once.
  SceneManager::LoadSceneAsync("Big");
  EXPECT_TRUE(h.StepUntil([] { return SceneManager::GetActiveScene().name() == "Big"; }, 10));
}

TEST_F(SceneTest, LoadByBuildIndexAndUnloadUnusedAssets) {
  SceneManager::LoadScene(1);
  h.Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Big");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  AsyncOperationPtr op = Resources::UnloadUnusedAssets();
  h.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(assets.keptOnRelease.size(), 20u);
}

TEST_F(SceneTest, UnknownScenesAreLoggedErrorsAndTheFrameLoopGoesOn) {
  SceneManager::LoadScene("Nope");
  SceneManager::LoadScene(99);
  SceneManager::LoadScene(-1);
  AsyncOperationPtr op = SceneManager::LoadSceneAsync("Nope");
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  h.Step(2);
  EXPECT_EQ(h.log().Count(LogLevel::Error, "couldn't be loaded"), 4);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
}

TEST_F(SceneTest, UnloadSceneAsyncEmptiesTheActiveScene) {
  AsyncOperationPtr op = SceneManager::UnloadSceneAsync("Start");
  h.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(h.Find("First"), nullptr);
  EXPECT_TRUE(SceneManager::UnloadSceneAsync("Start")->failed());
}

}  // namespace
}  // namespace fp::test
