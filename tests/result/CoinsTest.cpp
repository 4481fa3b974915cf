/*
 * Tests the coin wallet: the balance kept under the "CoinBar" key, its text, its sounds and the
 * burst of coins that flies to the bar, plus the generator that spawns coins without a wallet.
 * SetUp builds one scene whose "Coins" object holds an inactive template, and spawned coins become
 * its further children. Balance changes are checked straight after the call, while the burst needs
 * stepped time.
 */
#include <gtest/gtest.h>

#include "core/SoundManagerObj.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "result/CoinsCheck.h"
#include "result/CoinsGenerator.h"
#include "result/MoveCoins.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// A wallet with a text, a coin template flying to a bar icon, and a sound service.
class CoinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("S", [](Scene& s) {
      GameObject& sound = s.CreateObject("Sound");
      auto& service = sound.AddComponent<SoundManagerObj>();
      service.A_Source = sound.AddComponent<AudioSource>();
      service.CoinAd = AudioClip::Named("coin_add");
      service.CoinSub = AudioClip::Named("coin_spend");
      service.CoinSound = AudioClip::Named("pop");

      GameObject& bar = s.CreateObject("CoinBar");
      bar.transform().localPosition = {4, 9, 0};
      GameObject& label = s.CreateUIObject("Label");
      GameObject& area = s.CreateObject("Coins");
      GameObject& coin = s.CreateObject("Coin", &area.transform());
      // Flat in x and y at the start, so the growth to full size can be seen in a spawned coin.
      coin.transform().localScale = {0, 0, 1};
      coin.AddComponent<MoveCoins>().target = bar.transform();
      coin.SetActive(false);

      auto& w = bar.AddComponent<CoinsCheck>();
      w.CoinBarText = label.AddComponent<Text>();
      w.parent = area.transform();
      w.coin = coin;
      w.totalNumOfCoins = 4;
      w.randomDifference = 1;
    });
    h.Load("S");
    // Taken after the load, since the instance belongs to the component the scene has just
    // created.
    wallet = CoinsCheck::_instance.get();
  }
  // The template is itself a child of "Coins", so it is subtracted; index 0 is the template and
  // the first spawned coin is child 1.
  int FlyingCoins() const { return static_cast<int>(h.Find("Coins")->transform().childCount()) - 1; }

  Harness h;
  CoinsCheck* wallet = nullptr;
};

TEST_F(CoinsTest, AddingZeroStillSoundsAndBurstsAndCoinsFlyThenVanish) {
  ASSERT_NE(wallet, nullptr);
  wallet->CoinsAdd(0);
  EXPECT_EQ(h.audio().CountOf("coin_add"), 1);
  h.StepSeconds(0.6);  // 4 x 0.125 s of spawning, each wait up to a frame long
  EXPECT_EQ(FlyingCoins(), 4);
  GameObject* first = h.Find("Coins")->transform().GetChild(1) ? &h.Find("Coins")->transform().GetChild(1)->gameObject() : nullptr;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FLOAT_EQ(first->transform().localScale.x, 1.0f);  // grown in 0.2 s
  h.StepSeconds(0.55);
  EXPECT_EQ(h.audio().CountOf("pop"), 1);  // closing sound 0.5 s after the last coin
  h.StepSeconds(1.8);                       // each coin rests 1 s, flies 0.75 s, is gone
  EXPECT_EQ(FlyingCoins(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("CoinBar"), 0);
}

TEST_F(CoinsTest, TwoQuickAddsOverlapAndBothCount) {
  wallet->CoinsAdd(10);
  // A frame lets the first burst begin before the second call. With 4 coins a burst, 8 in the air
  // show that the second did not cancel the first.
  h.Step();
  wallet->CoinsAdd(50);
  EXPECT_EQ(PlayerPrefs::GetInt("CoinBar"), 60);
  EXPECT_EQ(wallet->CoinBarText->text, "60");
  h.StepSeconds(0.65);
  EXPECT_EQ(FlyingCoins(), 8);
  EXPECT_EQ(h.audio().CountOf("coin_add"), 2);
}

TEST_F(CoinsTest, TheTextShowsTheStoredBalanceAndAnUncheckedReleaseGoesNegative) {
  PlayerPrefs::SetInt("CoinBar", 120);
  wallet->set_enabled(false);
  wallet->set_enabled(true);  // enabling shows the balance
  EXPECT_EQ(wallet->CoinBarText->text, "120");
  // There is no check for sufficient funds: 120 - 300 is stored as -180.
  wallet->CoinRelease(300);
  EXPECT_EQ(PlayerPrefs::GetInt("CoinBar"), -180);
  EXPECT_EQ(wallet->CoinBarText->text, "-180");
  EXPECT_EQ(h.audio().CountOf("coin_spend"), 1);
}

TEST_F(CoinsTest, BalancesStopAtTheIntLimitsInsteadOfWrapping) {
  constexpr int kMax = 2147483647;
  // Written this way because 2147483648 does not fit an int, so it cannot simply be negated.
  constexpr int kMin = -kMax - 1;
  const struct {
    int balance;
    bool earn;
    int amount;
    int expected;
  } cases[] = {
      {kMax, true, 10, kMax},          {kMax - 5, true, 10, kMax},   {kMax - 10, true, 10, kMax},
      {-50, true, 10, -40},            {kMin, true, kMax, -1},       {kMin + 3, false, 10, kMin},
      {-2000000000, false, 2000000000, kMin}, {100, false, 250, -150},
  };
  // The rows cover sums past the limit, a sum exactly on it (kMax - 10 + 10) and ordinary ones.
  // kMin + kMax gives -1, and -2000000000 - 2000000000 would be -4000000000, so it stops at kMin.
  for (const auto& c : cases) {
    PlayerPrefs::SetInt("CoinBar", c.balance);
    if (c.earn) {
      wallet->CoinsAdd(c.amount);
    } else {
      wallet->CoinRelease(c.amount);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("CoinBar"), c.expected)
        << c.balance << (c.earn ? " + " : " - ") << c.amount;
  }
}

TEST_F(CoinsTest, ABurstWithoutATemplateIsLoggedAndTheBalanceStillChanges) {
  // Drops the wallet's reference to the template, so the burst has nothing to copy while the
  // balance still goes from 0 to 5.
  wallet->coin.reset();
  wallet->CoinsAdd(5);
  h.StepSeconds(0.3);
  EXPECT_EQ(PlayerPrefs::GetInt("CoinBar"), 5);
  EXPECT_EQ(h.log().Count(LogLevel::Error, "no coin template"), 1);
}

TEST_F(CoinsTest, TheGeneratorSpawnsOnceWhenFirstShownWithoutActivating) {
  GameObject& gen = GameObject::Create("Generator");
  // Made inactive before the component is added, so the fields can be filled in before
  // SetActive(true) shows it for the first time.
  gen.SetActive(false);
  auto& g = gen.AddComponent<CoinsGenerator>();
  g.coin = h.Find("Coins/Coin");
  g.parent = h.Find("Coins")->transform();
  g.totalNumOfCoins = 3;
  gen.SetActive(true);
  h.StepSeconds(0.6);
  EXPECT_EQ(FlyingCoins(), 3);
  // The copies stay inactive like their template, whereas the wallet's burst activates its coins.
  EXPECT_FALSE(h.Find("Coins")->transform().GetChild(1)->gameObject().activeSelf());
  // Hiding and showing again must not spawn a second set, so the count stays at 3.
  gen.SetActive(false);
  gen.SetActive(true);
  h.StepSeconds(0.6);
  EXPECT_EQ(FlyingCoins(), 3);
}

}  // namespace
}  // namespace fp::test
