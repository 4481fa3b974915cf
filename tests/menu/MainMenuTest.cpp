#include <gtest/gtest.h>

#include <string>

#include "ads/WatchRewardedVideoAd_Tq.h"
#include "level/MainController.h"
#include "menu/LockingItemsController.h"
#include "menu/MainmenuObj.h"
#include "menu/PanelSlide.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Messages.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

class MainMenuTest : public ::testing::Test {
 public:
  MainmenuObj& Menu() { return *play.controller()._MainmenuObj; }
  bool Active(const Ref<GameObject>& go) { return go && go->activeSelf(); }
  bool RateUsOffered() { return Active(Menu().RateUsPanel) && Active(Menu()._mainUIPanel); }

  PlaySession play;
  Harness& h = play.h;
};

// The rotation: "RandPop" runs 1, 2, 3, 4 and back to 1; the fourth start of a fresh install
// and every third one after offer rate-us, until a rate link was pressed.
TEST_F(MainMenuTest, RateUsComesOnTheFourthMenuStartAndNeverOnceRated) {
  const struct {
    int start;
    bool offered;
    int counter;
  } fresh[] = {{1, false, 1}, {2, false, 2}, {3, false, 3}, {4, true, 1}, {5, false, 2}, {6, false, 3}, {7, true, 1}};
  for (const auto& c : fresh) {
    // The app's start is the first; every later one is a fresh load of the level scene.
    if (c.start == 1) {
      play.Boot();
    } else {
      play.OpenMenu(1);
    }
    EXPECT_EQ(RateUsOffered(), c.offered) << "menu start " << c.start;
    EXPECT_EQ(h.prefs().GetInt("RandPop"), c.counter) << "menu start " << c.start;
  }
  h.prefs().SetInt("RatePref", 1);
  for (int start = 8; start <= 12; ++start) {
    play.OpenMenu(1);
    EXPECT_FALSE(Active(Menu().RateUsPanel)) << "menu start " << start;
  }
  EXPECT_EQ(h.prefs().GetInt("RandPop"), 3);
}

// The order shows first; the start button and the menu buttons come 2.6 s later.
TEST_F(MainMenuTest, TheMenuShowsTheOrderBeforeItCanBeLeft) {
  play.OpenMenu(1);
  MainmenuObj& menu = Menu();
  EXPECT_FALSE(Active(menu.Dot));
  EXPECT_FALSE(Active(menu.TapToStart));
  EXPECT_FALSE(Active(menu.BtnPanel));
  EXPECT_FALSE(Active(menu.BgBtn));
  EXPECT_FALSE(play.controller()._HandObj->gameObject().activeInHierarchy());  // the play area waits
  const double start = h.engine().time().time;
  ASSERT_TRUE(h.StepUntil([&] { return Active(menu.Dot); }, 120));
  EXPECT_NEAR(h.engine().time().time - start, 0.6, 0.05);
  EXPECT_FALSE(Active(menu.TapToStart));
  ASSERT_TRUE(h.StepUntil([&] { return Active(menu.TapToStart); }, 300));
  EXPECT_NEAR(h.engine().time().time - start, 2.6, 0.05);
  EXPECT_TRUE(Active(menu.BtnPanel));
  int shown = 0;
  for (const Ref<GameObject>& m : menu.AllMainmenu_Machines) shown += Active(m);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(Active(menu.AllMainmenu_Machines[0]));
}

// Tap to start: the menu slides and flies away and the play screen comes in, in 1.45 s.
TEST_F(MainMenuTest, TheHandOverMovesEverythingWhereItBelongsAndEndsTheMenu) {
  play.OpenMenu(4);
  MainmenuObj& menu = Menu();
  MainController& mc = play.controller();
  ASSERT_TRUE(h.StepUntil([&] { return Active(menu.TapToStart); }, 300));
  ASSERT_TRUE(h.Click("Canvas/MainMenu/TapToStart"));
  EXPECT_FALSE(Active(menu.TapToStart));
  EXPECT_FALSE(Active(menu.BtnPanel));
  h.StepSeconds(0.21);
  const float slid[] = {314, -314, 314};
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(menu.Items_To_Hide[static_cast<std::size_t>(i)]->anchoredPosition().x, slid[i]) << i;
  Transform& machine = menu.AllMainmenu_Machines[0]->transform();
  ASSERT_TRUE(h.StepUntil([&] { return menu.RefGlass->transform().localPosition.y == MainmenuObj::kRefGlassStart.y; }, 30));
  EXPECT_FLOAT_EQ(menu.RefGlass->transform().localPosition.x, -118.5f);
  h.StepSeconds(0.25);
  EXPECT_FLOAT_EQ(machine.localScale.x, MainmenuObj::kMachineSecondScale);
  EXPECT_FLOAT_EQ(machine.localPosition.y, 588);
  ASSERT_TRUE(h.StepUntil([&] { return !menu.gameObject().activeSelf(); }, 120));
  EXPECT_FLOAT_EQ(machine.localPosition.x, 1000);
  EXPECT_TRUE(mc._HandObj->gameObject().activeInHierarchy());
  EXPECT_TRUE(Active(menu.BgBtn));
  h.StepSeconds(0.35);
  EXPECT_FLOAT_EQ(menu.RefGlass->transform().localPosition.y, MainmenuObj::kRefGlassPlayY);
  EXPECT_FLOAT_EQ(mc.DownBtns->anchoredPosition().y, MainmenuObj::kDownBtnsPlayY);
  // The order bubble went with the menu: nothing of it is on screen during play.
  EXPECT_FALSE(menu.Mainmenu_RefGlassMainImg->gameObject().activeInHierarchy());
}

// Only the first two levels point at the fruit bar when play begins, each with its own hand.
TEST_F(MainMenuTest, TheHandOverShowsTheFirstGuideHandOnLevelsOneAndTwo) {
  const struct {
    int level;
    int hands0, hands1;  // hand 0 of each level's list shown
  } cases[] = {{1, 1, 0}, {2, 0, 1}, {3, 0, 0}};
  for (const auto& c : cases) {
    play.StartLevel(c.level);
    LockingItemsController& lic = *LockingItemsController::_instance;
    int shown0 = 0, shown1 = 0;
    for (const Ref<GameObject>& hand : lic.Hands0) shown0 += Active(hand);
    for (const Ref<GameObject>& hand : lic.Hands1) shown1 += Active(hand);
    EXPECT_EQ(shown0, c.hands0) << "level " << c.level;
    EXPECT_EQ(shown1, c.hands1) << "level " << c.level;
    EXPECT_EQ(Active(lic.Hands0[0]), c.hands0 == 1) << "level " << c.level;
    EXPECT_EQ(Active(lic.Hands1[0]), c.hands1 == 1) << "level " << c.level;
  }
}

// Each menu button brings up the backdrop and its panel; the backdrop hides the pictures
// that draw above the UI until the panel has closed.
TEST_F(MainMenuTest, TheSettingsButtonOpensItsPanelOverTheBackdrop) {
  play.OpenMenu(3);
  MainmenuObj& menu = Menu();
  ASSERT_TRUE(h.StepUntil([&] { return Active(menu.BtnPanel); }, 300));
  GameObject* machines = h.Find("Canvas/MainMenu/MenuMachines");
  GameObject* panel = h.Find("Canvas/SettingsPanel");
  ASSERT_TRUE(machines && panel);
  ASSERT_TRUE(h.Click("Canvas/MainMenu/BtnPanel/SettingsBtn"));
  EXPECT_TRUE(Active(menu._mainUIPanel));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(machines->activeSelf());
  h.StepSeconds(3.3);  // slid in, close button grown
  EXPECT_FLOAT_EQ(panel->rectTransform()->anchoredPosition().y, PanelSlide::kOpenY);
  ASSERT_TRUE(h.Click("Canvas/SettingsPanel/CrossBtn"));
  h.StepSeconds(0.7);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(Active(menu._mainUIPanel));
  EXPECT_TRUE(machines->activeSelf());
  EXPECT_TRUE(h.Click("Canvas/MainMenu/TapToStart"));  // the menu is usable again
}

// The free-coins button's reward pays 20 coins.
TEST_F(MainMenuTest, TheFreeCoinsVideoPaysTwentyCoins) {
  play.OpenMenu(3);
  h.prefs().SetInt("CoinBar", 5);
  GameObject* button = h.Find("Canvas/MainMenu/SideBar/FreeCoinsBtn");
  ASSERT_NE(button, nullptr);
  SendMessage(*button, WatchRewardedVideoAd_Tq::kVideoWatches, false);
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 25);
}

}  // namespace
}  // namespace fp::test
