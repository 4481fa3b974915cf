#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "level/BtnValueObj.h"
#include "level/CharacterChanger.h"
#include "level/MainController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/ui/Text.h"
#include "result/LevelCompObj.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

// One-layer levels played on the game's own scene from the fruit to the completion panel's
// hand-over, every choice a click on the button a finger would press.
class GlassToCompletionTest : public ::testing::Test {
 protected:
  // A fruit button showing the ordered fruit (or, wrong, one that does not); -1 if none.
  int FruitButton(bool wrong) const {
    for (int b = 0; b < static_cast<int>(mc->AllBtns.size()); ++b) {
      const int shown = mc->AllBtns[static_cast<std::size_t>(b)]->GetComponent<BtnValueObj>()->BtnNum;
      if ((shown == mc->juiceValues.front()) != wrong) return b;
    }
    return -1;
  }
  // Presses the juice full, letting go before the hand reaches the bottom, and lets go.
  void MakeJuice(bool wrongFruit) {
    ASSERT_TRUE(h.Click("Canvas/DownBtns/FruitBtn" + std::to_string(FruitButton(wrongFruit))));
    for (int pump = 0; pump < 10 && !mc->JuiceFull; ++pump) {
      h.Press();
      ASSERT_TRUE(h.StepUntil([&] { return mc->JuiceFull || mc->_HandObj->localPosition.y < 0.3f; }, 600));
      h.Release();
      h.StepSeconds(0.3);
    }
    ASSERT_TRUE(mc->JuiceFull);
  }
  void Choose(const char* bar, int item, const Ref<ScrollingUi>& settled) {
    ASSERT_TRUE(h.StepUntil([&] { return settled->enabled(); }, 120)) << bar;
    ASSERT_TRUE(h.Click(std::string("Canvas/") + bar + "/" + bar + "Btn" + std::to_string(item))) << bar;
  }
  // Plays level `level` with every choice right or every choice wrong, up to the panel's end.
  LevelCompObj& Play(int level, bool right) {
    uint32_t seed = 1;
    mc = &play.StartLevel(level, seed);
    while (!right && FruitButton(true) < 0) mc = &play.StartLevel(level, ++seed);
    h.prefs().SetInt("CoinBar", 0);
    h.StepSeconds(0.5);
    MakeJuice(!right);
    const int glasses = h.prefs().GetInt("GlassPref"), decorations = h.prefs().GetInt("DecoItemPref");
    // Glass 0 is never ordered and waits behind a coin lock: the wrong glass is the other one.
    Choose("GlassBtnGrid", right ? mc->GlassNum : mc->GlassNum % (glasses - 1) + 1, mc->GlassContainer);
    Choose("DecorItemGrid", right ? mc->DecoNum : (mc->DecoNum + 1) % decorations, mc->DecorContainer);
    Choose("CreamItemGrid", right ? mc->refCream : (mc->refCream + 1) % static_cast<int>(mc->AllGlassCreams.size()),
           mc->creamCont);
    GameObject& panel = *mc->LevelCompObj;
    EXPECT_TRUE(h.StepUntil([&] { return panel.activeSelf(); }, 600));
    panel_ = panel.GetComponent<LevelCompObj>();
    h.Step(2);  // the panel's routine starts on its first frame
    caption = panel_->LevelTxt->text;
    EXPECT_TRUE(h.StepUntil([&] { return !panel.activeSelf(); }, 1200));
    return *panel_;
  }

  PlaySession play;
  Harness& h = play.h;
  MainController* mc = nullptr;
  LevelCompObj* panel_ = nullptr;
  std::string caption;
};

TEST_F(GlassToCompletionTest, APerfectLevelEarnsThreeStarsAndAHappyCustomerAndMovesTheCounterOn) {
  LevelCompObj& comp = Play(1, true);
  EXPECT_NEAR(mc->DecorBarVal, 0.999f, 1e-5f);
  EXPECT_EQ(mc->CoinCount, 40);  // the fruit and the three choices
  EXPECT_EQ(comp.starCount, 3);
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 40 + 150);
  EXPECT_TRUE(comp.Customer->GetBool("HappyDepart"));
  EXPECT_FALSE(comp.Customer->GetBool("MadDepart"));
  EXPECT_EQ(caption, "Level 1");
  EXPECT_EQ(h.prefs().GetInt("LevelNum"), 2);
  const auto events = h.analytics().Of(AnalyticsSinkKind::EventReport);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().params, (AnalyticsParams{{"Level 1", "Complete"}}));
  // The customer who ordered is the one on the panel, and the glass stands in its slot.
  const CharacterChanger& customer = *comp._CharacterChanger;
  const int served = GameManager::Instance().CustNmbr;
  EXPECT_EQ(customer.CharacterReferences.head->sprite, customer.ListOfCharacters[static_cast<std::size_t>(served)].head);
  EXPECT_EQ(mc->glassMain->transform().parent(), &mc->GlassPlace->transform());
}

TEST_F(GlassToCompletionTest, EverythingWrongEarnsOneStarAndAMadCustomer) {
  LevelCompObj& comp = Play(2, false);
  EXPECT_EQ(mc->IngreBar_Val, 0.0f);
  EXPECT_EQ(mc->DecorBarVal, 0.0f);
  EXPECT_EQ(mc->CoinCount, 0);
  EXPECT_EQ(comp.starCount, 1);
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 50);
  EXPECT_TRUE(comp.Customer->GetBool("MadDepart"));
  EXPECT_FALSE(comp.Customer->GetBool("HappyDepart"));
  EXPECT_EQ(caption, "Level 2");
  EXPECT_EQ(h.prefs().GetInt("LevelNum"), 3);
}

}  // namespace
}  // namespace fp::test
