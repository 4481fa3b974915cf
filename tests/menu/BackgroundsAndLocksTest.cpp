/*
 * Plays a level through PlaySession and checks the two ways coins are spent there: the background
 * button, whose price climbs with each change, and the locks on the glass bar's items, which open
 * for coins or for a watched video. A test saves a balance, starts a level, presses objects by
 * their scene path and then compares the scene with the saved keys. The order matters for the
 * background button, which decides at level start whether it can be pressed. Glass locks have to
 * be brought into view before they are pressed, and reloading shows whether an opened one was
 * saved.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/WatchRewardedVideoAd_Tq.h"
#include "level/MainController.h"
#include "menu/LockingItemsController.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Messages.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

class BackgroundsAndLocksTest : public ::testing::Test {
 public:
  // A level in play with `coins` in the wallet when it loads.
  LockingItemsController& Play(int coins) {
    // The balance goes in before the level starts, because a later write would not change the
    // background button's state.
    h.prefs().SetInt("CoinBar", coins);
    play.StartLevel(3);
    return *LockingItemsController::_instance;
  }
  std::string Background(LockingItemsController& lic) { return lic.BgImg->sprite.name(); }
  // True means only that the press was accepted. A press without enough coins also returns true
  // and changes nothing.
  bool PressBackground() { return h.Click("Canvas/BgBtn"); }
  // The glass bar in view, as the juice-full transition brings it.
  void ShowGlassBar() {
    RectTransform& bar = *play.controller().GlassBtnGrid;
    bar.gameObject().SetActive(true);
    bar.set_anchoredPosition({0, 234});
  }
  Button& Item(const char* path) { return *h.Get<Button>(path); }

  PlaySession play;
  Harness& h = play.h;
};

TEST_F(BackgroundsAndLocksTest, AFreshInstallShowsTheFirstBackgroundAndPricesTheNextAtFifty) {
  play.Boot();
  LockingItemsController& lic = *LockingItemsController::_instance;
  EXPECT_EQ(Background(lic), "background/0");
  // The saved index is already one ahead of the picture on this first start: 0 is shown and 1 is
  // saved, so the next start shows background 1.
  EXPECT_EQ(h.prefs().GetInt("BgSp"), 1);
  EXPECT_EQ(h.prefs().GetInt("BgAmount"), 50);
  EXPECT_EQ(lic.BgCoinText->text, "50");
  EXPECT_FALSE(lic.BgBtn->interactable);
  EXPECT_EQ(lic.BgSps.size(), 12u);
  EXPECT_EQ(Background(Play(0)), "background/1");  // what the first start left stored
}

TEST_F(BackgroundsAndLocksTest, TheFirstChangeWithExactlyFiftyCoinsSpendsThemAll) {
  play.Boot();
  // This is the second start, so background 1 is showing and the paid change moves on to 2.
  LockingItemsController& lic = Play(50);
  ASSERT_TRUE(lic.BgBtn->interactable);
  ASSERT_TRUE(PressBackground());
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 0);
  EXPECT_EQ(Background(lic), "background/2");
  EXPECT_EQ(lic.BgCoinText->text, "150");
  EXPECT_EQ(h.prefs().GetInt("BgAmount"), 150);
  // Too few coins now, but the button's state was decided at start: the press does nothing.
  EXPECT_TRUE(lic.BgBtn->interactable);
  ASSERT_TRUE(PressBackground());
  EXPECT_EQ(Background(lic), "background/2");
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 0);
}

// Eleven paid changes (6050 coins), then the tag goes and changes are free, wrapping to 0.
TEST_F(BackgroundsAndLocksTest, AfterElevenPaidChangesTheyAreFreeAndCycleThroughEveryBackground) {
  // 6050 is the exact sum of the eleven prices, 50 + 150 + ... + 1050, so ending on 0 shows that
  // each change cost what its label said.
  LockingItemsController& lic = Play(6050);
  for (int price = 50; price <= 1050; price += 100) {
    ASSERT_EQ(lic.BgCoinText->text, std::to_string(price));
    ASSERT_TRUE(lic.BgCoin->activeSelf());
    ASSERT_TRUE(PressBackground());
  }
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 0);
  // The saved price still rises after the last paid change, from 1050 to 1150. That is why a later
  // start with 100 coins leaves the button off although changes are free.
  EXPECT_EQ(h.prefs().GetInt("BgAmount"), 1150);
  EXPECT_FALSE(lic.BgCoin->activeSelf());
  EXPECT_EQ(h.prefs().GetInt("BgSp"), 0);  // 1 + 11 changes: past the last of 12, back to 0
  // With the wallet at 0, these twelve presses can only succeed if they cost nothing.
  for (int expected : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}) {
    ASSERT_TRUE(PressBackground());
    EXPECT_EQ(Background(lic), "background/" + std::to_string(expected));
  }
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 0);
  // Free, but the button still starts non-interactable without the coins of the old price.
  LockingItemsController& again = Play(100);
  EXPECT_FALSE(again.BgBtn->interactable);
  EXPECT_FALSE(again.BgCoin->activeSelf());
}

TEST_F(BackgroundsAndLocksTest, ACoinLockOpensForItsPriceAndStaysOpen) {
  const char* lock = "Canvas/GlassBtnGrid/GlassBtnGridBtn0/GlassCoinLock0";
  // One coin short of the price first, then exactly the price, to pin down both sides of the
  // limit.
  Play(199);
  ShowGlassBar();
  EXPECT_EQ(h.Get<Text>(std::string(lock) + "/Price")->text, "200");
  EXPECT_FALSE(Item("Canvas/GlassBtnGrid/GlassBtnGridBtn0").interactable);
  // Compared as a difference, so vibrations requested before the press do not count.
  const std::size_t vibrations = h.engine().System<Device>().vibration().requests().size();
  ASSERT_TRUE(h.Click(lock));
  EXPECT_EQ(h.engine().System<Device>().toast().history().back(), "Not Enough Coins");
  EXPECT_EQ(h.engine().System<Device>().vibration().requests().size(), vibrations + 1);
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 199);
  EXPECT_EQ(h.prefs().GetInt("GlassCoinLock0"), 0);
  EXPECT_TRUE(h.Find(lock)->activeSelf());

  // No new level is started here: unlike the background button, a lock checks the saved balance at
  // the moment it is pressed.
  h.prefs().SetInt("CoinBar", 200);
  ASSERT_TRUE(h.Click(lock));
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 0);
  EXPECT_EQ(h.prefs().GetInt("GlassCoinLock0"), 1);
  EXPECT_FALSE(h.Find(lock)->activeSelf());
  EXPECT_TRUE(Item("Canvas/GlassBtnGrid/GlassBtnGridBtn0").interactable);

  // The scene is built again from the saved keys, and the lock is looked up afresh instead of
  // through a pointer from before the reload.
  play.Reload();
  EXPECT_FALSE(h.Find(lock)->activeSelf());
  EXPECT_TRUE(Item("Canvas/GlassBtnGrid/GlassBtnGridBtn0").interactable);
}

TEST_F(BackgroundsAndLocksTest, ShortOfCoinsWithVibrationOffTheToastComesAlone) {
  // The value 1 turns vibration off.
  h.prefs().SetInt("VibrationPref", 1);
  Play(10);
  ShowGlassBar();
  const std::size_t vibrations = h.engine().System<Device>().vibration().requests().size();
  ASSERT_TRUE(h.Click("Canvas/GlassBtnGrid/GlassBtnGridBtn0/GlassCoinLock0"));
  EXPECT_EQ(h.engine().System<Device>().toast().history().back(), "Not Enough Coins");
  EXPECT_EQ(h.engine().System<Device>().vibration().requests().size(), vibrations);
}

// A label that is not a price is a scene error: logged, nothing spent or opened.
TEST_F(BackgroundsAndLocksTest, ALockWithoutAReadablePriceIsLoggedAndStaysShut) {
  const char* lock = "Canvas/GlassBtnGrid/GlassBtnGridBtn0/GlassCoinLock0";
  Play(500);
  ShowGlassBar();
  // The label starts with a number that the 500 coins would cover, so the lock would open if only
  // the leading digits were read. The whole label has to be a number.
  h.Get<Text>(std::string(lock) + "/Price")->text = "200 coins";
  ASSERT_TRUE(h.Click(lock));
  EXPECT_EQ(h.log().Count(LogLevel::Error, "Exception Occour "), 1);
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 500);
  EXPECT_TRUE(h.Find(lock)->activeSelf());
}

TEST_F(BackgroundsAndLocksTest, AVideoLockOpenedByItsRewardStaysOpen) {
  const char* lock = "Canvas/GlassBtnGrid/GlassBtnGridBtn7/GlassVideoLock7";
  Play(0);
  GameObject* overlay = h.Find(lock);
  ASSERT_NE(overlay, nullptr);
  // No video without an ad network: the press asks and nothing opens.
  h.prefs().SetInt("GlassPref", 8);
  play.StartLevel(3);
  ShowGlassBar();
  ASSERT_TRUE(h.Click(lock));
  EXPECT_TRUE(h.Find(lock)->activeSelf());
  // The reward message is sent straight to the lock object, in place of the one that follows a
  // watched video.
  SendMessage(*h.Find(lock), WatchRewardedVideoAd_Tq::kVideoWatches, false);
  EXPECT_FALSE(h.Find(lock)->activeSelf());
  EXPECT_EQ(h.prefs().GetInt("GlassVideoLock7"), 1);
  EXPECT_TRUE(Item("Canvas/GlassBtnGrid/GlassBtnGridBtn7").interactable);
  play.Reload();
  EXPECT_FALSE(h.Find(lock)->activeSelf());
  EXPECT_TRUE(Item("Canvas/GlassBtnGrid/GlassBtnGridBtn7").interactable);
}

}  // namespace
}  // namespace fp::test
