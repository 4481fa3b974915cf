#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/LoadingHandeler_Tq.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/LoadingScene.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// Remembers what the engine was asked to keep when unused assets were freed.
class RecordingAssets : public AssetService {
 public:
  void ReleaseUnused(const std::vector<std::string>& inUse) override { releases.push_back(inUse); }
  std::vector<std::vector<std::string>> releases;
};

// Build list: 0 "Start" (empty), 1 "Level" (the loading scene's target), 2 "Loading".
class LoadingTest : public ::testing::Test {
 public:
  void SetUp() override {
    h.engine().SetAssetService(&assets);
    h.Register("Start", [](Scene&) {});
    h.Register("Level", [this](Scene& s) {
      for (int i = 0; i < levelPictures; ++i) {
        s.CreateUIObject("Picture" + std::to_string(i)).AddComponent<Image>().sprite = Sprite::Named("level/" + std::to_string(i));
      }
    });
    h.Register("Loading", LoadingScene::Build);
  }
  void TearDown() override { h.engine().SetAssetService(nullptr); }

  LoadingHandeler_Tq& Enter() {
    h.Load("Loading");
    h.Step();
    return *h.Get<LoadingHandeler_Tq>(LoadingScene::kHandler);
  }
  std::string Active() { return SceneManager::GetActiveScene().name(); }
  GameObject& Visuals(const char* name) { return *h.Find(std::string(LoadingScene::kHandler) + "/" + name); }

  Harness h;
  RecordingAssets assets;
  int levelPictures = 0;  // the target loads at once
};

// However fast the target loads, the bar takes 100 ticks of 0.022 s of real time, whatever
// the frame rate; every tick's label is the integer percentage with no space.
TEST_F(LoadingTest, TheBarNeedsAHundredTicksHoweverFastTheSceneLoads) {
  for (double frame : {1.0 / 60, 1.0 / 30, 0.1}) {
    SCOPED_TRACE(frame);
    h.SetFrameTime(frame);
    LoadingHandeler_Tq& handler = Enter();
    Image& bar = *handler.slider;
    Text& label = *handler.sliderText;
    const double start = h.engine().time().realtimeSinceStartup;
    int ticks = 0;
    float last = bar.fillAmount;
    while (bar.fillAmount < 1 && ticks < 1000) {
      h.Step();
      if (bar.fillAmount != last) {
        ++ticks;
        EXPECT_LE(bar.fillAmount - last, 0.0100001f);
        EXPECT_EQ(label.text, std::to_string(static_cast<int>(bar.fillAmount * 100)) + "%");
        last = bar.fillAmount;
      }
    }
    EXPECT_GE(ticks, 100);
    EXPECT_LE(ticks, 102);
    EXPECT_GE(h.engine().time().realtimeSinceStartup - start, 99 * 0.022);
    EXPECT_EQ(label.text, "100%");
    EXPECT_EQ(Active(), "Loading");
  }
}

// loading -> done (3 s) -> ready: a press does nothing until the button is on; then it hands
// over at once, and no second hand-over follows.
TEST_F(LoadingTest, APressBeforeTheTapToContinueDoesNothingAndOneAfterHandsOverAtOnce) {
  levelPictures = 40;  // a few frames of real loading
  LoadingHandeler_Tq& handler = Enter();
  EXPECT_FALSE(handler.loadingButton->enabled());
  EXPECT_FALSE(Visuals("TapToContinue").activeSelf());
  h.StepSeconds(1);
  EXPECT_FALSE(h.Click(LoadingScene::kHandler));  // loading
  ASSERT_TRUE(h.StepUntil([&] { return handler.slider->fillAmount >= 1; }));
  h.StepSeconds(2.9);
  EXPECT_FALSE(h.Click(LoadingScene::kHandler));  // done, pausing
  EXPECT_TRUE(Visuals("LoadingVisuals").activeSelf());
  EXPECT_EQ(Active(), "Loading");
  h.StepSeconds(0.1);
  EXPECT_TRUE(handler.loadingButton->enabled());
  EXPECT_FALSE(Visuals("LoadingVisuals").activeSelf());
  EXPECT_TRUE(Visuals("TapToContinue").activeSelf());
  EXPECT_TRUE(h.Click(LoadingScene::kHandler));
  EXPECT_EQ(Active(), "Level");
  // Freed what the loading scene used, keeping what the level uses.
  ASSERT_EQ(assets.releases.size(), 1u);
  EXPECT_EQ(assets.releases[0].size(), 40u);
  EXPECT_EQ(assets.releases[0][0], "level/0");
  h.StepSeconds(12);
  EXPECT_EQ(assets.releases.size(), 1u);
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

TEST_F(LoadingTest, WithoutAPressTheTimerHandsOverTenSecondsAfterTapToContinue) {
  LoadingHandeler_Tq& handler = Enter();
  ASSERT_TRUE(h.StepUntil([&] { return handler.loadingButton && handler.loadingButton->enabled(); }));
  h.StepSeconds(9.95);
  EXPECT_EQ(Active(), "Loading");
  h.StepSeconds(0.1);
  EXPECT_EQ(Active(), "Level");
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

TEST_F(LoadingTest, ThePromotionVariantLoadsNothingAndStays) {
  h.Register("Promo", [](Scene& s) {
    GameObject& go = s.CreateUIObject("Promo");
    go.AddComponent<Button>();
    go.AddComponent<LoadingHandeler_Tq>().IsForCrossPromotion = true;
  });
  h.Load("Promo");
  h.StepSeconds(30);
  EXPECT_EQ(Active(), "Promo");
  EXPECT_EQ(h.Get<LoadingHandeler_Tq>("Promo")->sceneToLoad, nullptr);
}

}  // namespace
}  // namespace fp::test
