/*
 * Starts the level scene and checks the juice order drawn for it. The order lives in juiceValues,
 * bottom layer first, and its numbers index the controller's unlocked lists, so the tests follow
 * them to the order glass, the limit line and the fruit buttons. Drawn orders are tested over
 * several seeds, because a single draw could match by luck. The last tests use the same scene for
 * the guide hands and the vibration loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "level/BtnValueObj.h"
#include "level/FruitButtonDeal.h"
#include "level/GuideHands.h"
#include "level/MainController.h"
#include "menu/LockingItemsController.h"
#include "platform/device/Device.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

// Starts "JuiceMaking" at a chosen level and lets the juice order finish.
class JuiceOrderTest : public ::testing::Test {
 public:
  MainController& StartLevel(int level, uint32_t seed = 7) { return play.StartLevel(level, seed); }
  // The result is the fruit the button stands for, an index into the unlocked lists, and not the
  // button's own position in AllBtns.
  static int BtnNum(const MainController& mc, int button) {
    return mc.AllBtns[static_cast<std::size_t>(button)]->GetComponent<BtnValueObj>()->BtnNum;
  }
  // The fruit picture sits on the button's first child, so this depends on the child order in the
  // scene.
  static const Sprite& ButtonPicture(const MainController& mc, int button) {
    return mc.AllBtns[static_cast<std::size_t>(button)]->transform().GetChild(0)->gameObject().GetComponent<Image>()->sprite;
  }
  static GameObject& Body(MainController& mc, int fruit) { return *mc.UnlockAll_ReferGlassJuices[static_cast<std::size_t>(fruit)]; }
  // A body's first child is its top surface; in a layered order just the uppermost fruit shows it.
  static bool TopShown(MainController& mc, int fruit) {
    return Body(mc, fruit).transform().GetChild(0)->gameObject().activeSelf();
  }

  PlaySession play;
  Harness& h = play.h;
};

TEST_F(JuiceOrderTest, LevelTwoOrdersFruitTwoAloneOnButtonTwo) {
  MainController& mc = StartLevel(2);
  ASSERT_EQ(mc.juiceValues, std::vector<int>{2});
  EXPECT_EQ(mc.RandFruitNum, 2);
  EXPECT_TRUE(Body(mc, 2).activeSelf());
  // A lone layer has a height of its own, slightly below the -4.984019 of the upper layer in a
  // two-layer order.
  EXPECT_FLOAT_EQ(Body(mc, 2).transform().localPosition.y, -4.989996f);
  EXPECT_TRUE(TopShown(mc, 2));
  EXPECT_TRUE(mc.UnlockAll_Mainmenu_All_ReferGlassJuices[2]->activeSelf());
  EXPECT_TRUE(mc.SingleLimitLineObj->activeSelf());
  EXPECT_EQ(mc.SingleFruitImg->sprite, mc.Unlock_AllLimitLineFruits[2]);
  EXPECT_EQ(BtnNum(mc, 2), 2);
  EXPECT_EQ(ButtonPicture(mc, 2), mc.Unlock_BtnsSprites[2]);
}

TEST_F(JuiceOrderTest, LevelFiveOrdersTwoDifferentFruitsBottomLayerFirst) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    MainController& mc = StartLevel(5, seed);
    // Fatal on failure, because the next line reads entries 0 and 1.
    ASSERT_EQ(mc.juiceValues.size(), 2u);
    const int bottom = mc.juiceValues[0], top = mc.juiceValues[1];
    EXPECT_NE(bottom, top);
    EXPECT_FLOAT_EQ(Body(mc, bottom).transform().localPosition.y, -6.366153f);
    EXPECT_FALSE(TopShown(mc, bottom));
    EXPECT_FLOAT_EQ(Body(mc, top).transform().localPosition.y, -4.984019f);
    EXPECT_TRUE(TopShown(mc, top));
    EXPECT_EQ(mc.DoubFruitImg1->sprite, mc.Unlock_AllLimitLineFruits[static_cast<std::size_t>(bottom)]);
    EXPECT_EQ(mc.DoubFruitImg2->sprite, mc.Unlock_AllLimitLineFruits[static_cast<std::size_t>(top)]);
    EXPECT_EQ(BtnNum(mc, mc.randBtn), bottom);  // the correct button carries the bottom fruit
  }
}

TEST_F(JuiceOrderTest, ThreeLayersNeverRepeatAFruitAndFillTheLimitLineBottomFirst) {
  int triples = 0;
  // Level 12 may also draw two layers. Those seeds are skipped, and the search ends after eight
  // triples or forty seeds.
  for (uint32_t seed = 1; seed <= 40 && triples < 8; ++seed) {
    MainController& mc = StartLevel(12, seed);
    if (!mc.TripleJuice_Bool) continue;
    ++triples;
    ASSERT_EQ(mc.juiceValues.size(), 3u);
    // A set drops duplicates, so an order such as 1, 3, 1 would give size 2 here.
    EXPECT_EQ(std::set<int>(mc.juiceValues.begin(), mc.juiceValues.end()).size(), 3u);
    EXPECT_TRUE(mc.TripleLimitLineObj->activeSelf());
    const Ref<SpriteRenderer> pictures[] = {mc.TripFruitImg1, mc.TripFruitImg2, mc.TripFruitImg3};
    // Indexed by layer from the bottom up, like juiceValues and the pictures above.
    const float heights[] = {-6.99f, -5.984019f, -4.73f};
    for (int layer = 0; layer < 3; ++layer) {
      const int fruit = mc.juiceValues[static_cast<std::size_t>(layer)];
      EXPECT_EQ(pictures[layer]->sprite, mc.Unlock_AllLimitLineFruits[static_cast<std::size_t>(fruit)]);
      EXPECT_FLOAT_EQ(Body(mc, fruit).transform().localPosition.y, heights[layer]);
      EXPECT_EQ(TopShown(mc, fruit), layer == 2);
    }
  }
  // Without this the test would pass even if no seed gave a three-layer order.
  EXPECT_GE(triples, 8);
}

TEST_F(JuiceOrderTest, TheDealUsesThreeDifferentButtons) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    MainController& mc = StartLevel(7, seed);
    EXPECT_EQ(mc.Cou, 2);
    ASSERT_EQ(mc.RandBtnL.size(), 3u);
    // Three distinct entries mean that no button is dealt twice; the first one is the correct
    // button.
    EXPECT_EQ(std::set<int>(mc.RandBtnL.begin(), mc.RandBtnL.end()).size(), 3u);
    EXPECT_EQ(mc.RandBtnL[0], mc.randBtn);
    for (int b = 0; b < 3; ++b) {
      const int fruit = BtnNum(mc, b);
      // The fruit indexes Unlock_BtnsSprites below, so a number out of range has to end the test
      // first.
      ASSERT_GE(fruit, 0);
      ASSERT_LT(fruit, static_cast<int>(mc.Unlock_BtnsSprites.size()));
      EXPECT_EQ(ButtonPicture(mc, b), mc.Unlock_BtnsSprites[static_cast<std::size_t>(fruit)]);
    }
  }
}

TEST_F(JuiceOrderTest, AShortSceneLogsInsteadOfDrawingForEver) {
  MainController& mc = StartLevel(5);
  // Fewer unlocked fruits than layers, fewer than three buttons.
  mc.juiceValues.clear();
  // The order, the hand juices and the layer counter go back to empty before StartJuicing runs
  // again, now with one fruit for a two-layer level.
  mc.Working_DoubleHandJuice.clear();
  mc.Unlock_HandFruits.resize(1);
  mc.juiceLayerCounter = 0;
  mc.StartCoroutine(mc.StartJuicing());
  // If the draw kept looking for a second, different fruit, this step would never return.
  h.Step(2);
  EXPECT_GE(h.log().Count(LogLevel::Error, "unlocked fruits"), 1);
  mc.AllBtns.resize(2);
  mc.RandBtnL.clear();
  mc.Cou = 0;
  mc.juiceValues = {0};
  // With two buttons left the deal cannot place three fruits, so it reports failure through its
  // result as well as the log.
  EXPECT_FALSE(FruitButtonDeal::Deal(mc, 0, 0));
  EXPECT_EQ(h.log().Count(LogLevel::Error, "fruit buttons and"), 1);
  // The log is not cleared between the two halves, so this count covers the whole test.
  EXPECT_EQ(h.log().Count(LogLevel::Error, "the order has no fruit"), 1);
}

TEST_F(JuiceOrderTest, GuideHandsShowOnlyTheirLevelsHands) {
  // Level 1 uses Hands0 and level 2 uses Hands1; level 3 stands for a level that shows neither.
  for (int level : {1, 2, 3}) {
    StartLevel(level);
    LockingItemsController& lic = *LockingItemsController::_instance;
    for (int step = 0; step < 4; ++step) {
      GuideHands::HideAll();
      GuideHands::ShowStep(step);
      for (int i = 0; i < 4; ++i) {
        // On failure the message runs level and step together: "12" is level 1, step 2.
        EXPECT_EQ(lic.Hands0[static_cast<std::size_t>(i)]->activeSelf(), level == 1 && i == step) << level << step;
        EXPECT_EQ(lic.Hands1[static_cast<std::size_t>(i)]->activeSelf(), level == 2 && i == step) << level << step;
      }
    }
    GuideHands::HideAll();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(lic.Hands0[static_cast<std::size_t>(i)]->activeSelf());
  }
}

TEST_F(JuiceOrderTest, AShownGuideHandTapsAndShowingItAgainStartsAfresh) {
  StartLevel(1);
  GameObject& hand = *LockingItemsController::_instance->Hands0[GuideHands::GlassBar];
  GuideHands::ShowStep(GuideHands::GlassBar);
  // The starting values are the opposite ends of the range, so the first frames replace them and
  // the extremes come from the animation.
  float smallest = 1, largest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    h.Step();
    smallest = std::min(smallest, hand.transform().localScale.x);
    largest = std::max(largest, hand.transform().localScale.x);
  }
  EXPECT_NEAR(smallest, GuideHands::kTapScale, 0.02f);
  EXPECT_NEAR(largest, 1.0f, 0.02f);
  GuideHands::ShowStep(GuideHands::GlassBar);  // mid-tap
  // No frame has passed since ShowStep, so the scale has to be reset by the call itself and not by
  // the next tween update.
  EXPECT_FLOAT_EQ(hand.transform().localScale.x, 1.0f);
  h.StepSeconds(3);
  // Two taps running together could shrink the hand below kTapScale; the 0.01 is rounding room.
  EXPECT_GE(hand.transform().localScale.x, GuideHands::kTapScale - 0.01f) << "no second tap on top of the first";
}

TEST_F(JuiceOrderTest, TheVibrationLoopPulsesAboutOnceAFrameUntilStopped) {
  MainController& mc = StartLevel(4);
  auto& requests = Device::current().vibration().requests();
  // The request list keeps growing, so the pulses of this test are counted from its present size.
  const std::size_t before = requests.size();
  mc.stopVib();  // no loop runs: only the flag changes
  EXPECT_FALSE(mc.SpinnVib);
  mc.Loopibration();
  h.Step(10);
  const std::size_t pulses = requests.size() - before;
  EXPECT_GE(pulses, 10u);
  // Ten frames give one pulse each, with room for one extra.
  EXPECT_LE(pulses, 11u);
  EXPECT_TRUE(std::all_of(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(),
                          [](const VibrationService::Request& r) { return r.milliseconds == 9; }));
  mc.stopVib();
  // The loop gets a few frames to see the cleared flag before the final count is taken.
  h.Step(3);
  const std::size_t afterStop = requests.size();
  h.Step(10);
  EXPECT_EQ(requests.size(), afterStop);

  h.prefs().SetInt("VibrationPref", 1);  // switched off: the loop runs silently
  mc.Loopibration();
  h.Step(5);
  EXPECT_EQ(requests.size(), afterStop);
  // Silence alone could also mean that the loop had ended, so the controller must still own a
  // running routine.
  EXPECT_GE(h.engine().routines().CountFor(mc.id()), 1u);
  mc.stopVib();
  h.Step(2);
  // Stopping has to end the coroutine too, not just its pulses.
  EXPECT_EQ(h.engine().routines().CountFor(mc.id()), 0u);
}

}  // namespace
}  // namespace fp::test
