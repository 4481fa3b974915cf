// The customize panel on the game's scene, opened with the menu's button: the free items,
// the markers, hand and machine choices reaching the level at once, and the random pick with
// its price, one pick at a time.
#include <gtest/gtest.h>

#include <string>

#include "level/MainController.h"
#include "menu/CustomizePop.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "scenes/JuiceMakingScene.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

constexpr const char* kPanel = "Canvas/CustomizePop";

// One string serves as both the saved key and the name of the item's object under the panel, so
// the same helper feeds prefs() and Item().
std::string HandKey(int i) { return "HandItem" + std::to_string(i); }
std::string MachineKey(int i) { return "MachineItem" + std::to_string(i); }

// Opens the panel by the menu's own button, then reads each item both ways: its saved key, and the
// Lock, Marker and Button on its object.
class CustomizeTest : public ::testing::Test {
 protected:
  CustomizePop& Open(int coins) {
    h.prefs().SetInt("CoinBar", coins);
    play.Boot();
    // The menu's buttons appear only after the order has been shown, so this waits for them, for
    // 600 frames at most.
    EXPECT_TRUE(h.StepUntil([this] { return h.Find("Canvas/MainMenu/BtnPanel")->activeInHierarchy(); }, 600));
    EXPECT_TRUE(h.Click("Canvas/MainMenu/BtnPanel/CustomizeBtn"));
    // The slide-in takes 0.6 s, so the panel is at rest before anything on it is pressed.
    h.StepSeconds(0.7);
    return *h.Get<CustomizePop>(kPanel);
  }
  GameObject& Item(const std::string& key) { return *h.Find(std::string(kPanel) + "/" + key); }
  bool Locked(const std::string& key) { return Item(key).transform().Find("Lock")->gameObject().activeSelf(); }
  bool Marked(const std::string& key) { return Item(key).transform().Find("Marker")->gameObject().activeSelf(); }
  bool Usable(const char* button) { return h.Get<Button>(std::string(kPanel) + "/" + button)->interactable; }
  // A saved key is 1 when unlocked and reads 0 otherwise, so the sum is the number of unlocked
  // items.
  int Unlocked(std::string (*key)(int), int count) {
    int n = 0;
    for (int i = 0; i < count; ++i) n += h.prefs().GetInt(key(i));
    return n;
  }
  int HandsUnlocked() { return Unlocked(HandKey, JuiceMakingScene::kHands); }
  int MachinesUnlocked() { return Unlocked(MachineKey, JuiceMakingScene::kMachines); }

  PlaySession play;
  Harness& h = play.h;
};

TEST_F(CustomizeTest, TheFirstOpeningUnlocksHandsZeroToTwoAndMachineZeroAndMarksTheChoices) {
  Open(250);
  for (int i = 0; i < JuiceMakingScene::kHands; ++i) {
    EXPECT_EQ(h.prefs().GetInt(HandKey(i)), i < 3 ? 1 : 0) << "hand " << i;
    EXPECT_EQ(Locked(HandKey(i)), i >= 3);
    EXPECT_EQ(Item(HandKey(i)).GetComponent<Button>()->interactable, i < 3);
    EXPECT_EQ(Marked(HandKey(i)), i == 0);
  }
  for (int i = 0; i < JuiceMakingScene::kMachines; ++i) {
    EXPECT_EQ(h.prefs().GetInt(MachineKey(i)), i == 0 ? 1 : 0) << "machine " << i;
    EXPECT_EQ(Marked(MachineKey(i)), i == 0);
  }
  // 250 coins are 50 short of the 300 a random pick costs.
  EXPECT_FALSE(Usable("HandRandBtn"));
  EXPECT_FALSE(Usable("MachRandBtn"));
}

TEST_F(CustomizeTest, MachinesThreeAndFiveCarryTheirOwnHand) {
  // At most one of the three hands is expected to show: the plain one, Hand4Machine for machine
  // index 3, or Hand6Machine for index 5.
  struct Case {
    int machine;
    bool plain, own4, own6;
  };
  // Machine 0 comes last to show that the plain hand returns after a machine with its own hand.
  const Case cases[] = {{3, false, true, false}, {5, false, false, true}, {0, true, false, false}};
  // The first opening unlocks machine 0 only, so 3 and 5 are saved as unlocked beforehand for
  // their presses to count.
  h.prefs().SetInt(MachineKey(3), 1);
  h.prefs().SetInt(MachineKey(5), 1);
  Open(0);
  const MainController& mc = play.controller();
  for (const Case& c : cases) {
    SCOPED_TRACE("machine " + std::to_string(c.machine));
    ASSERT_TRUE(h.Click(std::string(kPanel) + "/" + MachineKey(c.machine)));
    EXPECT_EQ(h.prefs().GetInt("MachNum"), c.machine);
    // The plain hand is read through its renderer, while the other two are switched as whole
    // objects.
    EXPECT_EQ(mc._HandObj->gameObject().GetComponent<SpriteRenderer>()->enabled(), c.plain);
    EXPECT_EQ(mc.Hand4Machine->activeSelf(), c.own4);
    EXPECT_EQ(mc.Hand6Machine->activeSelf(), c.own6);
    // Each choice has to switch two sets of machines together, the level's and the menu's, and
    // exactly one in each set may be active.
    for (int i = 0; i < JuiceMakingScene::kMachines; ++i) {
      EXPECT_EQ(mc.AllMachines[static_cast<std::size_t>(i)]->activeSelf(), i == c.machine);
      EXPECT_EQ(play.controller()._MainmenuObj->AllMainmenu_Machines[static_cast<std::size_t>(i)]->activeSelf(),
                i == c.machine);
      EXPECT_EQ(Marked(MachineKey(i)), i == c.machine);
    }
  }
}

TEST_F(CustomizeTest, ChoosingAHandDressesAllThreeHands) {
  Open(0);
  // Hand 2 is among the starters 0 to 2, so it can be chosen without coins.
  ASSERT_TRUE(h.Click(std::string(kPanel) + "/" + HandKey(2)));
  const MainController& mc = play.controller();
  EXPECT_EQ(h.prefs().GetInt("HandPref"), 2);
  // The plain hand takes its sprite from HandSps1. The two machine hands use HandSps2 and carry
  // the sprite on their first child, so both lists must keep the same order.
  EXPECT_EQ(mc._HandObj->gameObject().GetComponent<SpriteRenderer>()->sprite, mc.HandSps1[2]);
  EXPECT_EQ(mc.Hand4Machine->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>()->sprite, mc.HandSps2[2]);
  EXPECT_EQ(mc.Hand6Machine->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>()->sprite, mc.HandSps2[2]);
  EXPECT_TRUE(Marked(HandKey(2)));
  EXPECT_FALSE(Marked(HandKey(0)));
}

TEST_F(CustomizeTest, APickWithTheLast300CoinsSpendsThemAndLeavesBothRandomButtonsOff) {
  CustomizePop& pop = Open(300);
  ASSERT_TRUE(Usable("HandRandBtn") && Usable("MachRandBtn"));
  ASSERT_TRUE(h.Click(std::string(kPanel) + "/HandRandBtn"));
  EXPECT_TRUE(pop.picking());
  EXPECT_FALSE(Usable("HandRandBtn"));
  EXPECT_FALSE(Usable("MachRandBtn"));
  EXPECT_FALSE(h.Click(std::string(kPanel) + "/MachRandBtn"));  // one pick at a time
  ASSERT_TRUE(h.StepUntil([&] { return !pop.picking(); }, 600));
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 0);
  // Three starters plus the one picked. Which hand it was is random, so the count is checked
  // instead of a key.
  EXPECT_EQ(HandsUnlocked(), 4);
  EXPECT_EQ(MachinesUnlocked(), 1);
  EXPECT_EQ(h.prefs().GetInt("HandPref"), 0);  // unlocked, not chosen
  EXPECT_FALSE(Usable("HandRandBtn"));
  EXPECT_FALSE(Usable("MachRandBtn"));
}

TEST_F(CustomizeTest, TwoPicksCannotRunAtOnceSoNothingIsPaidOrUnlockedTwice) {
  // 900 coins would pay for three picks, so only the running pick can be what stops the other
  // presses, not the balance.
  CustomizePop& pop = Open(900);
  ASSERT_TRUE(h.Click(std::string(kPanel) + "/MachRandBtn"));
  h.Step(5);
  EXPECT_FALSE(h.Click(std::string(kPanel) + "/HandRandBtn"));
  EXPECT_FALSE(h.Click(std::string(kPanel) + "/MachRandBtn"));
  pop.HandsRandClick();  // a binding that calls it directly changes nothing either
  ASSERT_TRUE(h.StepUntil([&] { return !pop.picking(); }, 600));
  // One charge of 300 from 900, whatever was pressed while the pick ran.
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 600);
  EXPECT_EQ(MachinesUnlocked(), 2);
  EXPECT_EQ(HandsUnlocked(), 3);
  EXPECT_TRUE(Usable("HandRandBtn"));  // re-evaluated when the pick ended
  EXPECT_TRUE(Usable("MachRandBtn"));
}

TEST_F(CustomizeTest, TheLastLockedHandIsUnlockedAtOnceWithoutFlashing) {
  // Every hand but the last is saved as unlocked before the panel opens, which leaves the pick a
  // single candidate.
  for (int i = 0; i < JuiceMakingScene::kHands - 1; ++i) h.prefs().SetInt(HandKey(i), 1);
  CustomizePop& pop = Open(300);
  const std::string last = HandKey(JuiceMakingScene::kHands - 1);
  Image& overlay = *Item(last).transform().Find("Lock")->gameObject().GetComponent<Image>();
  // Taken before the press, since an unchanged colour afterwards is the sign that the overlay
  // never flashed.
  const Color before = overlay.color;
  ASSERT_TRUE(h.Click(std::string(kPanel) + "/HandRandBtn"));
  // No frame is stepped after the press, so charge, unlock and button update must all be finished
  // within the click.
  EXPECT_FALSE(pop.picking());
  EXPECT_EQ(h.prefs().GetInt(last), 1);
  EXPECT_EQ(overlay.color, before);
  EXPECT_FALSE(Locked(last));
  EXPECT_TRUE(Item(last).GetComponent<Button>()->interactable);
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 0);
  EXPECT_FALSE(Usable("HandRandBtn"));
}

TEST_F(CustomizeTest, ClosingDuringAPickStillUnlocksWhatWasPaidFor) {
  CustomizePop& pop = Open(300);
  ASSERT_TRUE(h.Click(std::string(kPanel) + "/HandRandBtn"));
  // Long enough for the close button to have grown, which starts 3 s after opening, yet short
  // enough for the pick to be still running.
  h.StepSeconds(3);
  // Guards the premise: if the pick had already ended, closing would interrupt nothing.
  ASSERT_TRUE(pop.picking());
  ASSERT_TRUE(h.Click(std::string(kPanel) + "/CrossBtn"));
  h.StepSeconds(0.7);
  // The panel deactivates itself at the end of its 0.6 s slide-out, and the paid pick has to be
  // settled by then.
  EXPECT_FALSE(h.Find(kPanel)->activeSelf());
  EXPECT_FALSE(pop.picking());
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 0);
  EXPECT_EQ(HandsUnlocked(), 4);
}

}  // namespace
}  // namespace fp::test
