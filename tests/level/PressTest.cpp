#include <gtest/gtest.h>

#include <cmath>

#include "core/GameManager.h"
#include "level/BtnValueObj.h"
#include "level/CutterCOl.h"
#include "level/HandObj.h"
#include "level/MainController.h"
#include "platform/tween/Tweens.h"
#include "ads/AssignAdIds_Tq.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SecondNetworkSdk.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

// Plays the level through the real scene, the way a finger would: clicks on fruit buttons by
// their object path and presses on the screen.
class PressTest : public ::testing::Test {
 public:
  PressTest() {
    // The interstitials a level asks for would cover the screen under the finger: none fill.
    Engine& e = h.engine();
    for (AdSimulator* sim : {&e.System<MediationSdk>().simulator(), &e.System<SecondNetworkSdk>().simulator()}) {
      AdNetworkBehaviour b = sim->behaviour();
      b.interstitial.fillRate = 0;
      sim->Configure(b);
    }
  }
  MainController& StartLevel(int level, uint32_t seed = 7) {
    h.prefs().SetInt("FirstTime1", 0);  // the banner's first-run flag, set by a full glass
    mc = &play.StartLevel(level, seed);
    return *mc;
  }
  float HandY() const { return mc->_HandObj->localPosition.y; }
  GameObject& CurrentJuice() const { return *mc->Unlock_All_GlassJuices[static_cast<std::size_t>(mc->btnFruit)]; }
  float JuiceY() const { return CurrentJuice().transform().localPosition.y; }
  CutterCOl& Cutter() const { return *mc->_CutterCOl; }

  // The button showing `fruit` (or, with wrong = true, one that does not), or -1.
  int ButtonFor(int fruit, bool wrong = false) const {
    for (int b = 0; b < static_cast<int>(mc->AllBtns.size()); ++b) {
      const int shown = mc->AllBtns[static_cast<std::size_t>(b)]->GetComponent<BtnValueObj>()->BtnNum;
      if ((shown == fruit) != wrong) return b;
    }
    return -1;
  }
  bool ClickButton(int b) { return b >= 0 && h.Click("Canvas/DownBtns/FruitBtn" + std::to_string(b)); }
  bool PickFruit(bool wrong = false) { return ClickButton(ButtonFor(mc->juiceValues.front(), wrong)); }

  // Holds until the current layer is done (or the hand nears the bottom: then lets go, lets
  // the hand come back and presses again), then releases. Returns the frames held at the bottom.
  void MakeLayer() {
    const int fruitsBefore = static_cast<int>(mc->juiceValues.size());
    for (int pump = 0; pump < 10; ++pump) {
      h.Press();
      const bool done = h.StepUntil([&] {
        return mc->JuiceFull || static_cast<int>(mc->juiceValues.size()) < fruitsBefore || HandY() < 0.2f;
      }, 600);
      ASSERT_TRUE(done);
      h.Release();
      h.Step();
      if (mc->JuiceFull || static_cast<int>(mc->juiceValues.size()) < fruitsBefore) return;
      h.StepSeconds(0.3);  // the hand goes back up
    }
    FAIL() << "the layer never filled";
  }
  void WaitForButtons() {
    ASSERT_TRUE(h.StepUntil([&] { return mc->secondjuiceWorking; }, 120));
    h.StepSeconds(0.3);  // the bar slides back in
  }

  PlaySession play;
  Harness& h = play.h;
  MainController* mc = nullptr;
};

TEST_F(PressTest, OneTwoAndThreeLayersMatchedPayTenCoinsEachAndLandOnTheirThresholds) {
  const struct {
    int level;
    int layers;
    float score;
  } cases[] = {{1, 1, 1.0f}, {5, 2, 1.0f}, {9, 3, 0.999f}};
  for (const auto& c : cases) {
    uint32_t seed = 1;
    StartLevel(c.level, seed);
    while (c.layers == 3 && !mc->TripleJuice_Bool) StartLevel(c.level, ++seed);
    h.prefs().SetInt("CoinBar", 0);
    const std::vector<float> thresholds = c.layers == 1   ? std::vector<float>{-4.95f}
                                          : c.layers == 2 ? std::vector<float>{-6.37f, -4.95f}
                                                          : std::vector<float>{-7.14f, -6.2f, -4.95f};
    for (int layer = 0; layer < c.layers; ++layer) {
      if (layer > 0) WaitForButtons();
      ASSERT_TRUE(PickFruit()) << "level " << c.level << " layer " << layer;
      GameObject& juice = CurrentJuice();
      MakeLayer();
      const float y = juice.transform().localPosition.y;
      EXPECT_GE(y, thresholds[static_cast<std::size_t>(layer)]) << c.level << "/" << layer;
      EXPECT_LT(y, thresholds[static_cast<std::size_t>(layer)] + 0.05f) << c.level << "/" << layer;
    }
    EXPECT_TRUE(mc->JuiceFull);
    EXPECT_FALSE(mc->CompBool);  // released full: on to the glass choice
    EXPECT_NEAR(mc->IngreBar_Val, c.score, 1e-5f) << c.level;
    EXPECT_EQ(mc->CoinCount, 10 * c.layers);
    EXPECT_EQ(h.prefs().GetInt("CoinBar"), 10 * c.layers);
    EXPECT_FALSE(mc->StopGame);
  }
}

TEST_F(PressTest, AWrongSingleFruitScoresNothingAndIsJuicedInItsOwnColour) {
  uint32_t seed = 1;
  StartLevel(1, seed);
  while (ButtonFor(mc->juiceValues.front(), true) < 0) StartLevel(1, ++seed);
  ASSERT_TRUE(PickFruit(true));
  const int chosen = mc->btnFruit;
  EXPECT_NE(chosen, mc->juiceValues.front());
  EXPECT_EQ(mc->GlassPar->startColor, mc->Unlock_juiceColors[static_cast<std::size_t>(chosen)]);
  MakeLayer();
  EXPECT_TRUE(mc->JuiceFull);
  EXPECT_GE(JuiceY(), -4.95f);
  EXPECT_EQ(mc->IngreBar_Val, 0.0f);
  EXPECT_EQ(mc->CoinCount, 0);
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 0);
}

TEST_F(PressTest, TheThirtyFirstFrameHeldAtTheBottomFailsTheThirtiethDoesNot) {
  StartLevel(3);
  ASSERT_TRUE(PickFruit());
  mc->GlassFill_Val.assign(mc->GlassFill_Val.size(), 0.0f);
  mc->Unlock_GlassFill_Val.assign(mc->Unlock_GlassFill_Val.size(), 0.0f);  // never fills
  // Reach the bottom, hold 20 frames there, let go; then 10 more frames over two presses.
  auto holdAtBottom = [&](int frames) {
    h.Press();
    ASSERT_TRUE(h.StepUntil([&] { return HandY() <= HandObj::kBottomY; }, 1000));
    const int before = mc->GameOverVal;
    while (mc->GameOverVal - before < frames) h.Step();
    h.Release();
    h.StepSeconds(0.4);
  };
  holdAtBottom(20);
  EXPECT_EQ(mc->GameOverVal, 20);
  holdAtBottom(6);
  EXPECT_EQ(mc->GameOverVal, 26);
  holdAtBottom(4);
  EXPECT_EQ(mc->GameOverVal, 30);
  EXPECT_FALSE(mc->StopGame);
  EXPECT_FALSE(h.Find("Canvas/GameOverPop")->activeSelf());
  holdAtBottom(1);
  EXPECT_TRUE(mc->StopGame);
  EXPECT_TRUE(h.Find("Canvas/GameOverPop")->activeSelf());
  h.Step(2);
  const auto events = h.analytics().Of(AnalyticsSinkKind::EventReport);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "Mixora Data1");
  EXPECT_EQ(events.back().params, (AnalyticsParams{{"Level 3", " Fail"}}));
  // The panel's restart button loads a fresh level.
  const ObjectId failed = mc->id();
  EXPECT_TRUE(h.Click("Canvas/GameOverPop/Card/RestartBtn"));
  h.Step(2);
  ASSERT_NE(MainController::_Instance.get(), nullptr);
  EXPECT_NE(MainController::_Instance->id(), failed);
  EXPECT_FALSE(MainController::_Instance->StopGame);
}

TEST_F(PressTest, AfterTheFailTheHandStaysWhereItStoppedThroughReleasesAndPresses) {
  StartLevel(3);
  ASSERT_TRUE(PickFruit());
  mc->Unlock_GlassFill_Val.assign(mc->Unlock_GlassFill_Val.size(), 0.0f);  // never fills
  h.Press();
  ASSERT_TRUE(h.StepUntil([&] { return mc->StopGame; }, 2000));
  const float stopped = HandY();
  EXPECT_LE(stopped, HandObj::kBottomY);
  h.Release();
  h.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(HandY(), stopped) << "a release behind the game-over panel leaves the hand alone";
  h.Press();
  h.StepSeconds(0.5);
  h.Release();
  h.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(HandY(), stopped);
}

TEST_F(PressTest, ReleasingEarlyStopsCuttingAndAPressBeforeTheFruitLeftTheTriggerDoesNotCut) {
  StartLevel(1);
  ASSERT_TRUE(PickFruit());
  h.Press();
  ASSERT_TRUE(h.StepUntil([&] { return Cutter().StrtWrkng; }, 120));
  h.Step(20);
  h.Release();
  h.Step();
  EXPECT_FALSE(Cutter().StrtWrkng);
  const float level = JuiceY();
  // Press again two frames later, while the fruit is still inside the cutter's trigger: no
  // new contact, so the hand comes down at the approach speed and nothing is cut.
  h.Step();
  h.Press();
  h.Step(10);
  EXPECT_FLOAT_EQ(mc->HandSpeed, 6.0f);
  EXPECT_FALSE(Cutter().StrtWrkng);
  EXPECT_FLOAT_EQ(JuiceY(), level);
  // Released again, the hand goes back to its rest height and the juice stays where it was.
  h.Release();
  h.StepSeconds(0.4);
  EXPECT_FLOAT_EQ(HandY(), HandObj::kRestY);
  EXPECT_FLOAT_EQ(JuiceY(), level);
}

TEST_F(PressTest, AShortFruitStopsShrinkingWhileTheJuiceStillRises) {
  StartLevel(1);
  ASSERT_TRUE(PickFruit());
  auto* picture = mc->FruitWork->GetComponent<SpriteRenderer>();
  picture->size.y = 0.8f;
  const float offset = mc->FruitWork->GetComponent<BoxCollider2D>()->offset.y;
  h.Press();
  ASSERT_TRUE(h.StepUntil([&] { return Cutter().StrtWrkng; }, 120));
  const float level = JuiceY();
  h.Step(10);
  EXPECT_FLOAT_EQ(picture->size.y, 0.8f);
  EXPECT_LT(mc->FruitWork->GetComponent<BoxCollider2D>()->offset.y, offset);
  EXPECT_GT(JuiceY(), level);
}

TEST_F(PressTest, TheJuiceFullTransitionRunsOnceAndMovesOnToTheGlassBar) {
  StartLevel(2);
  ASSERT_TRUE(PickFruit());
  MakeLayer();
  EXPECT_FALSE(mc->CompBool);
  EXPECT_EQ(h.prefs().GetInt("FirstTime1"), 1);
  h.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(HandY(), 10.5f);
  EXPECT_FLOAT_EQ(mc->AllMachines[0]->transform().localPosition.x, -16.0f);
  EXPECT_FLOAT_EQ(mc->GlassBtnGrid->anchoredPosition().y, 234.0f);
  EXPECT_TRUE(mc->GlassContainer->enabled());
  // A second release does nothing now.
  mc->GlassBtnGrid->set_anchoredPosition({0, -200});
  h.Press();
  h.Step();
  h.Release();
  h.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(mc->GlassBtnGrid->anchoredPosition().y, -200.0f);
  EXPECT_FLOAT_EQ(HandY(), 10.5f);
}

TEST_F(PressTest, ADecoyShowingTheFruitJustJuicedContinuesTheSameBodyAtAThirdOfTheRate) {
  uint32_t seed = 1;
  StartLevel(5, seed);
  ASSERT_TRUE(PickFruit());
  const int first = mc->btnFruit;
  const float rate = mc->Unlock_GlassFill_Val[static_cast<std::size_t>(first)];
  MakeLayer();
  WaitForButtons();
  // Put the fruit just juiced on a decoy button and press it.
  const int decoy = mc->RandBtnL[1];
  mc->AllBtns[static_cast<std::size_t>(decoy)]->GetComponent<BtnValueObj>()->BtnNum = first;
  const float level = mc->Unlock_All_GlassJuices[static_cast<std::size_t>(first)]->transform().localPosition.y;
  ASSERT_TRUE(ClickButton(decoy));
  EXPECT_EQ(mc->btnFruit, first);
  EXPECT_FLOAT_EQ(mc->Unlock_GlassFill_Val[static_cast<std::size_t>(first)], rate / 3);
  EXPECT_TRUE(CurrentJuice().transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(JuiceY(), level);
  MakeLayer();
  EXPECT_TRUE(mc->JuiceFull);
  EXPECT_GE(JuiceY(), -4.95f);
}

TEST_F(PressTest, APressDuringTheBarsSlideInKeepsTheBarAway) {
  StartLevel(5);
  ASSERT_TRUE(PickFruit());
  MakeLayer();
  ASSERT_TRUE(h.StepUntil([&] { return mc->secondjuiceWorking; }, 120));
  // Halfway through the bar's 0.2 s slide back in, press the right fruit.
  h.Step(6);
  ASSERT_TRUE(Tweens::IsTweening(*mc->DownBtns));
  EXPECT_TRUE(PickFruit());
  h.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(mc->DownBtns->anchoredPosition().y, -303.0f);
}

// The hint flag and the served customer are plain statics of the game: a new engine (the next
// run, or the next test) starts without the last one's.
TEST_F(PressTest, ThePickedFruitsHintFlagAndTheCustomerEndWithTheirEngine) {
  StartLevel(1);
  ASSERT_TRUE(PickFruit());
  ASSERT_TRUE(HandObj::IndiBool);
  GameManager::Instance().CustNmbr = 9;
  PlaySession next;
  EXPECT_FALSE(HandObj::IndiBool);
  EXPECT_EQ(GameManager::Instance().CustNmbr, 0);
}

TEST_F(PressTest, ABrokenFruitPressIsLoggedAndIgnored) {
  StartLevel(4);
  mc->AllBtns[0]->GetComponent<BtnValueObj>()->BtnNum = 99;
  EXPECT_TRUE(ClickButton(0));
  EXPECT_EQ(h.log().Count(LogLevel::Error, "outside the"), 1);
  EXPECT_FALSE(mc->StartWorkingBool);
  mc->juiceValues.clear();
  EXPECT_TRUE(ClickButton(1));
  EXPECT_EQ(h.log().Count(LogLevel::Error, "no fruit left"), 1);
  EXPECT_FALSE(mc->StartWorkingBool);
}

}  // namespace
}  // namespace fp::test
