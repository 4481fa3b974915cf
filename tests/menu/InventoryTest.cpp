// The inventory panel on the game's scene, opened with the menu's button: locks shown from
// the saved counts and fruit keys, purchases in order for 300 coins that reach the level's
// choice grids at once, and the buy buttons' rules.
#include <gtest/gtest.h>

#include <string>

#include "level/MainController.h"
#include "menu/InventoryObj.h"
#include "scenes/JuiceMakingScene.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

constexpr const char* kPanel = "Canvas/InventroyPop";

class InventoryTest : public ::testing::Test {
 protected:
  // A fresh install with `coins` (and optionally a glass count), booted to the menu; the
  // panel opened with the menu's button and slid in.
  InventoryObj& Open(int coins, int glasses = 0) {
    h.prefs().SetInt("CoinBar", coins);
    // A glass count of 0 leaves the fresh install's defaults alone. Any other count is saved with
    // "FirstTime" set to 1, and the usual starters are written by hand beside it: 3 decorations
    // and the first four fruits.
    if (glasses) {
      h.prefs().SetInt("FirstTime", 1);
      h.prefs().SetInt("GlassPref", glasses);
      h.prefs().SetInt("DecoItemPref", 3);
      for (int i = 0; i < 4; ++i) h.prefs().SetInt(JuiceMakingScene::kFruits[static_cast<std::size_t>(i)], 1);
    }
    play.Boot();
    EXPECT_TRUE(h.StepUntil([this] { return h.Find("Canvas/MainMenu/BtnPanel")->activeInHierarchy(); }, 600));
    ClickOpen();
    return *h.Get<InventoryObj>(kPanel);
  }
  // Kept apart from Open so that a test can reopen the panel in the same scene, without booting
  // again.
  void ClickOpen() {
    EXPECT_TRUE(h.Click("Canvas/MainMenu/BtnPanel/InventoryBtn"));
    h.StepSeconds(0.7);
  }
  bool Locked(const char* prefix, int i) {
    return h.Find(std::string(kPanel) + "/" + prefix + std::to_string(i) + "/Lock")->activeSelf();
  }
  bool Usable(const char* button) { return h.Get<Button>(std::string(kPanel) + "/" + button)->interactable; }
  // Each active entry adds 1, so the result is the number of choices the level offers.
  int GridShown(const std::vector<Ref<GameObject>>& grid) {
    int n = 0;
    for (const Ref<GameObject>& g : grid) n += g->activeSelf();
    return n;
  }

  PlaySession play;
  Harness& h = play.h;
};

TEST_F(InventoryTest, AFreshInstallShowsItsStarterItemsAndTooFewCoinsDisableBothBuyButtons) {
  Open(250);
  // A count of 3 opens items 0 to 2, so the first lock is on index 3.
  for (int i = 0; i < JuiceMakingScene::kGlasses; ++i) EXPECT_EQ(Locked("InvGlass", i), i >= 3) << "glass " << i;
  for (int i = 0; i < JuiceMakingScene::kDecorations; ++i) EXPECT_EQ(Locked("InvDeco", i), i >= 3) << "deco " << i;
  // The four starter fruits carry their key; the rest keep their locks.
  for (std::size_t i = 0; i < JuiceMakingScene::kFruits.size(); ++i) {
    // Fruit items are named by their saved key alone, with no prefix and number, so Locked() does
    // not fit them.
    EXPECT_EQ(h.Find(std::string(kPanel) + "/" + std::string(JuiceMakingScene::kFruits[i]) + "/Lock")->activeSelf(), i >= 4);
  }
  EXPECT_FALSE(Usable("GlassLockBtn"));
  EXPECT_FALSE(Usable("DecoLockbtn"));
}

TEST_F(InventoryTest, BuyingAGlassUnlocksTheNextOneAndShowsItInTheGlassBarAtOnce) {
  // Expected results after `buys` glasses at 300 coins each from a start of 3. For 600 coins and 2
  // buys: 3 + 2 = 5 glasses, 600 - 600 = 0 coins, and both buttons off.
  struct Case {
    int coins;
    int buys;
    int glasses, balance;
    bool glassUsable, decoUsable;
  };
  const Case cases[] = {
      {300, 1, 4, 0, false, false},  // the last 300 spent: both buy buttons off
      {600, 1, 4, 300, true, true},  // enough left for another
      {600, 2, 5, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.buys) + " buys");
    // Each row needs its own session, because a purchase changes the saved count and balance that
    // the next row starts from. The fixture's session is not booted here.
    PlaySession session;
    Harness& hh = session.h;
    hh.prefs().SetInt("CoinBar", c.coins);
    session.Boot();
    ASSERT_TRUE(hh.StepUntil([&] { return hh.Find("Canvas/MainMenu/BtnPanel")->activeInHierarchy(); }, 600));
    ASSERT_TRUE(hh.Click("Canvas/MainMenu/BtnPanel/InventoryBtn"));
    hh.StepSeconds(0.7);
    // No frames are stepped between the presses or before the checks, so a purchase must take full
    // effect within its click.
    for (int i = 0; i < c.buys; ++i) EXPECT_TRUE(hh.Click(std::string(kPanel) + "/GlassLockBtn"));
    EXPECT_EQ(hh.prefs().GetInt("GlassPref"), c.glasses);
    EXPECT_EQ(hh.prefs().GetInt("CoinBar"), c.balance);
    // Items count from 0, so with 4 glasses InvGlass3 is the newest one open and InvGlass4 is
    // still locked.
    EXPECT_FALSE(hh.Find(std::string(kPanel) + "/InvGlass" + std::to_string(c.glasses - 1) + "/Lock")->activeSelf());
    EXPECT_TRUE(hh.Find(std::string(kPanel) + "/InvGlass" + std::to_string(c.glasses) + "/Lock")->activeSelf());
    const MainController& mc = session.controller();
    // The level's own grid is read without a reload, so the purchase has to update it directly.
    for (int i = 0; i < static_cast<int>(mc.GlassGrids.size()); ++i) {
      EXPECT_EQ(mc.GlassGrids[static_cast<std::size_t>(i)]->activeSelf(), i < c.glasses) << "grid entry " << i;
    }
    // Both buttons depend on the one wallet, so buying glasses can switch the decoration button
    // off as well.
    EXPECT_EQ(hh.Get<Button>(std::string(kPanel) + "/GlassLockBtn")->interactable, c.glassUsable);
    EXPECT_EQ(hh.Get<Button>(std::string(kPanel) + "/DecoLockbtn")->interactable, c.decoUsable);
    EXPECT_EQ(hh.prefs().GetInt("DecoItemPref"), 3);
  }
}

TEST_F(InventoryTest, BuyingADecorationShowsItInTheToppingBar) {
  Open(300);
  ASSERT_TRUE(h.Click(std::string(kPanel) + "/DecoLockbtn"));
  EXPECT_EQ(h.prefs().GetInt("DecoItemPref"), 4);
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 0);
  EXPECT_FALSE(Locked("InvDeco", 3));
  // Four entries: the three starters and the one just bought.
  EXPECT_EQ(GridShown(play.controller().DecoItemGrids), 4);
  EXPECT_FALSE(Usable("GlassLockBtn"));  // a low balance after either purchase stops both
  EXPECT_FALSE(Usable("DecoLockbtn"));
}

TEST_F(InventoryTest, TheLastGlassSwitchesItsButtonAndShineOffWithCoinsLeft) {
  // One glass is left to buy, and 5000 coins rule out the balance as the reason for the button
  // going off.
  InventoryObj& inventory = Open(5000, JuiceMakingScene::kGlasses - 1);
  ASSERT_TRUE(Usable("GlassLockBtn"));
  ASSERT_TRUE(h.Click(std::string(kPanel) + "/GlassLockBtn"));
  EXPECT_EQ(h.prefs().GetInt("GlassPref"), JuiceMakingScene::kGlasses);
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 4700);
  EXPECT_FALSE(Usable("GlassLockBtn"));
  EXPECT_FALSE(inventory.GlassLockShine->activeSelf());
  // Running out of glasses must not touch the decoration side, which still has items to sell and
  // 4700 coins to buy them with.
  EXPECT_TRUE(Usable("DecoLockbtn"));
  EXPECT_TRUE(inventory.DecoLockShine->activeSelf());
  // A press on a button that is off is refused, so the balance below stays at 4700.
  EXPECT_FALSE(h.Click(std::string(kPanel) + "/GlassLockBtn"));
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 4700);
}

TEST_F(InventoryTest, AButtonOffForLackOfCoinsStaysOffOnReopeningInTheSameScene) {
  Open(250);
  ASSERT_FALSE(Usable("GlassLockBtn"));
  h.StepSeconds(3);  // the close button has grown
  ASSERT_TRUE(h.Click(std::string(kPanel) + "/CrossBtn"));
  h.StepSeconds(0.7);
  EXPECT_FALSE(h.Find(kPanel)->activeSelf());
  EXPECT_FALSE(h.Find("Canvas/MenuBackdrop")->activeSelf());
  // The balance is raised while the panel is closed. 900 coins would pay for three items, but
  // opening the panel again does not switch a button back on.
  h.prefs().SetInt("CoinBar", 900);
  ClickOpen();
  EXPECT_FALSE(Usable("GlassLockBtn"));
  EXPECT_FALSE(Usable("DecoLockbtn"));
  EXPECT_FALSE(h.Click(std::string(kPanel) + "/GlassLockBtn"));
  // Still the three starters: the refused press bought nothing.
  EXPECT_EQ(h.prefs().GetInt("GlassPref"), 3);
}

}  // namespace
}  // namespace fp::test
