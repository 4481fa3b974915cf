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

TEST_F(SplashTest, LoadsTheMainSceneWhileItWaitsAndShowsItWhenAGameSecondAndAFifthIsOver) {
  h.Step();
  EXPECT_EQ(h.prefs().GetInt("FirstTime1", -1), 0);
  auto* splash = h.Get<SplashObj>("SplashObj");
  ASSERT_NE(splash, nullptr);
  ASSERT_NE(splash->sceneToLoad, nullptr);
  const AsyncOperationPtr load = splash->sceneToLoad;
  const double waitStart = h.engine().time().time;  // the first frame started the splash
  // The splash follows the load, scaled so that 1 means ready; it is ready well within the
  // wait, prepared over several frames, and held back.
  float last = -1;
  ASSERT_TRUE(h.StepUntil([&] {
    EXPECT_GE(splash->progress, last);
    last = splash->progress;
    return last >= 1;
  }, 60));
  EXPECT_GT(h.engine().time().frameCount, 2u);
  EXPECT_FALSE(load->allowSceneActivation);
  // The splash shows for its whole wait, and the main scene is active on the frame it ends.
  ASSERT_TRUE(h.StepUntil([&] {
    if (Active() != "Splash") return true;
    EXPECT_FALSE(load->allowSceneActivation);
    return false;
  }, 120));
  EXPECT_EQ(Active(), "JuiceMaking");
  EXPECT_NEAR(h.engine().time().time - waitStart, SplashObj::kDelay, 1.0 / 60 + 1e-6);
  EXPECT_GE(h.engine().time().time - waitStart + 1e-6, SplashObj::kDelay);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

TEST_F(SplashTest, TheTimerRunsOnGameTime) {
  h.Step();
  Time::set_timeScale(0);
  h.StepSeconds(3);
  EXPECT_EQ(Active(), "Splash");
  EXPECT_FALSE(h.Get<SplashObj>("SplashObj")->sceneToLoad->allowSceneActivation);
  Time::set_timeScale(1);
  EXPECT_TRUE(h.StepUntil([&] { return Active() == "JuiceMaking"; }, 600));
}
TEST_F(SplashTest, TheBackKeyLeavesForTheAboutScreenWhoseButtonAndBackKeyGoToTheGame) {
  h.Step(10);
  const std::weak_ptr<AsyncOperation> load = h.Get<SplashObj>("SplashObj")->sceneToLoad;
  h.engine().input().Queue({InputEvent::Type::KeyDown, 0, {}, KeyCode::Escape});
  h.Step();
  h.engine().input().Queue({InputEvent::Type::KeyUp, 0, {}, KeyCode::Escape});
  h.Step();
  ASSERT_EQ(Active(), "SampleScene");
  h.StepSeconds(3);  // the splash's timer went with it, and its held load
  EXPECT_EQ(Active(), "SampleScene");
  EXPECT_TRUE(load.expired());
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
