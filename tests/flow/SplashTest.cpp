#include <gtest/gtest.h>

#include "flow/SplashObj.h"
#include "platform/engine/Scenes.h"
#include "scenes/SampleScene.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

class SplashTest : public ::testing::Test {
 public:
  void SetUp() override {
    SceneCatalog::RegisterAll(h.engine().scenes());
    h.prefs().SetInt("FirstTime1", 1);     // as a previous launch leaves it
    h.prefs().SetInt("PrivacyPolicy", 1);  // accepted then: no consent panel over the splash
    h.Load("Splash");
  }
  std::string Active() { return SceneManager::GetActiveScene().name(); }
  Harness h;
};

TEST_F(SplashTest, WaitsAGameSecondAndAFifthThenLoadsTheMainSceneInTheBackground) {
  h.Step();
  EXPECT_EQ(h.prefs().GetInt("FirstTime1", -1), 0);
  auto* splash = h.Get<SplashObj>("SplashObj");
  ASSERT_NE(splash, nullptr);
  h.StepSeconds(1.15);
  EXPECT_EQ(splash->sceneToLoad, nullptr);
  h.StepSeconds(0.1);
  ASSERT_NE(splash->sceneToLoad, nullptr);
  const AsyncOperationPtr load = splash->sceneToLoad;
  EXPECT_TRUE(load->allowSceneActivation);
  EXPECT_EQ(Active(), "Splash");
  // The splash follows the load, scaled so that 1 means ready, until the engine activates it.
  float last = -1;
  ASSERT_TRUE(h.StepUntil([&] {
    if (Active() != "Splash") return true;
    EXPECT_GE(splash->progress, last);
    last = splash->progress;
    return false;
  }, 600));
  EXPECT_EQ(Active(), "JuiceMaking");
  EXPECT_GT(last, 0.5f);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

TEST_F(SplashTest, TheTimerRunsOnGameTime) {
  h.Step();
  Time::set_timeScale(0);
  h.StepSeconds(3);
  EXPECT_EQ(h.Get<SplashObj>("SplashObj")->sceneToLoad, nullptr);
  Time::set_timeScale(1);
  EXPECT_TRUE(h.StepUntil([&] { return Active() == "JuiceMaking"; }, 600));
}

TEST_F(SplashTest, TheBackKeyLeavesForTheAboutScreenWhoseButtonAndBackKeyGoToTheGame) {
  h.Step(10);
  h.engine().input().Queue({InputEvent::Type::KeyDown, 0, {}, KeyCode::Escape});
  h.Step();
  h.engine().input().Queue({InputEvent::Type::KeyUp, 0, {}, KeyCode::Escape});
  h.Step();
  ASSERT_EQ(Active(), "SampleScene");
  h.StepSeconds(3);  // the splash's timer went with it
  EXPECT_EQ(Active(), "SampleScene");
  EXPECT_TRUE(h.Click(SampleScene::kPlayButton));
  h.Step();
  EXPECT_EQ(Active(), "JuiceMaking");

  h.Load("SampleScene");
  h.Step();
  h.engine().input().Queue({InputEvent::Type::KeyDown, 0, {}, KeyCode::Escape});
  h.Step(2);
  EXPECT_EQ(Active(), "JuiceMaking");
}

}  // namespace
}  // namespace fp::test
