// The spin wheel on the game's scene: opened as the menu opens it, spun with a real press on
// its button, stopped by its own routine, the prize read from the pointer's trigger contacts
// and claimed or declined with real presses.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/NameKey.h"
#include "level/MainController.h"
#include "menu/SpinPopObj.h"
#include "platform/device/Device.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scenes.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "scenes/JuiceMakingScene.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

constexpr const char* kPanel = "Canvas/SpinnerPop";

struct Outcome {
  std::string prize;  // the segment's name
  std::string fruit;  // the prize picture's key, for a fruit
  int coins = 0;      // balance change after the claim
  bool underPointer = false;
};

class SpinWheelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The wheel leaves through "Loading"; an empty stand-in where the game has none yet.
    if (h.engine().scenes().BuildIndexOf("Loading") < 0) h.Register("Loading", [](Scene&) {});
  }
  // Every fruit but the first `locked` ones from the end unlocked, then a level on `seed`.
  MainController& Start(int lockedFromEnd, uint32_t seed) {
    const auto& fruits = JuiceMakingScene::kFruits;
    for (std::size_t i = 0; i < fruits.size(); ++i) {
      h.prefs().SetInt(fruits[i], i + static_cast<std::size_t>(lockedFromEnd) < fruits.size() ? 1 : 0);
    }
    h.prefs().SetInt("FirstTime", 1);
    h.prefs().SetInt("GlassPref", 3);
    h.prefs().SetInt("DecoItemPref", 3);
    return play.StartLevel(4, seed);
  }
  SpinPopObj& Open() {
    GameObject* panel = h.Find(kPanel);
    EXPECT_NE(panel, nullptr);
    panel->SetActive(true);  // what the menu's spin button and the reward screen do
    h.Step(40);              // slid in
    return *panel->GetComponent<SpinPopObj>();
  }
  bool PrizeShown() {
    GameObject* award = h.Find(std::string(kPanel) + "/AwardPanel");
    return award && award->activeInHierarchy();
  }
  // Degrees between the pointer and a segment's centre line, seen from the wheel's centre.
  static float DegreesFromPointer(const SpinPopObj& spin, const GameObject& seg) {
    const Vector3 c = spin._Wheel->transform().position();
    const Vector3 p = spin.PointerTip->position();
    const Vector3 s = seg.transform().position();
    const float gap = std::remainder(std::atan2(s.y - c.y, s.x - c.x) - std::atan2(p.y - c.y, p.x - c.x), 6.2831853f);
    return std::fabs(gap) * 57.29578f;
  }
  // The pointer lies on the segment's 45 degree wedge; neighbours' triggers overlap by under a
  // degree at the pointer, where the one that arrived last wins.
  static bool UnderPointer(const SpinPopObj& spin, const GameObject& seg) {
    return DegreesFromPointer(spin, seg) <= 22.5f + 1.0f;
  }
  // Spins with a press on the button, watching that the wheel only ever slows and turns
  // clockwise, until the prize shows; then claims it with a press.
  Outcome SpinAndClaim(SpinPopObj& spin) {
    const int before = h.prefs().GetInt("CoinBar");
    EXPECT_TRUE(h.Click(std::string(kPanel) + "/SpinBtn"));
    float lastSpeed = spin.speed, lastAngle = spin._Wheel->transform().localEulerAngles.z;
    const bool shown = h.StepUntil([&] {
      EXPECT_LE(spin.speed, lastSpeed);
      EXPECT_LE(spin._Wheel->transform().localEulerAngles.z, lastAngle);
      lastSpeed = spin.speed;
      lastAngle = spin._Wheel->transform().localEulerAngles.z;
      return PrizeShown();
    }, 900);
    EXPECT_TRUE(shown);
    Outcome out;
    if (!spin.AwardedObj) return out;
    out.prize = spin.AwardedObj->name;
    out.underPointer = UnderPointer(spin, *spin.AwardedObj);
    const Sprite shownPrize = h.Get<Image>(std::string(kPanel) + "/AwardPanel/AwardImg")->sprite;
    EXPECT_EQ(shownPrize, spin.AwardedObj->GetComponent<Image>()->sprite);
    const bool claimed = h.Click(std::string(kPanel) + "/AwardPanel/ClaimBtn");
    EXPECT_TRUE(claimed);
    out.coins = h.prefs().GetInt("CoinBar") - before;
    if (out.coins == 0) out.fruit = NameKey::Of(shownPrize);
    return out;
  }

  PlaySession play;
  Harness& h = play.h;
};

TEST_F(SpinWheelTest, TheMenuSpinButtonOpensTheWheelOverTheBackdrop) {
  play.Boot();
  ASSERT_TRUE(h.StepUntil([this] { return h.Find("Canvas/MainMenu/BtnPanel")->activeInHierarchy(); }, 600));
  ASSERT_TRUE(h.Click("Canvas/MainMenu/BtnPanel/SpinBtn"));
  EXPECT_TRUE(h.Find("Canvas/MenuBackdrop")->activeSelf());
  h.Step(40);
  EXPECT_TRUE(h.Find(kPanel)->activeSelf());
  EXPECT_TRUE(h.Click(std::string(kPanel) + "/SpinBtn"));
  EXPECT_TRUE(h.StepUntil([this] { return PrizeShown(); }, 900));
}

TEST_F(SpinWheelTest, VariableSegmentsAreCoinsWhenNothingIsLockedElseLockedFruits) {
  struct Case {
    int locked;
    const char* names[3];
  };
  const Case cases[] = {{0, {"1000", "2000", "150"}}, {1, {"FruitSp1", "FruitSp2", "FruitSp3"}},
                        {3, {"FruitSp1", "FruitSp2", "FruitSp3"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("locked fruits: " + std::to_string(c.locked));
    MainController& mc = Start(c.locked, 3);
    ASSERT_EQ(mc.LockedImgs.size(), static_cast<std::size_t>(c.locked));
    SpinPopObj& spin = Open();
    const Ref<Image>* segments[] = {&spin.FruitSp1, &spin.FruitSp2, &spin.FruitSp3};
    const char* coinPictures[] = {"ui/prize/1000", "ui/prize/2000", "ui/prize/150"};
    for (int i = 0; i < 3; ++i) {
      const Image& seg = **segments[i];
      EXPECT_EQ(seg.gameObject().name, c.names[i]);
      if (c.locked == 0) {
        EXPECT_EQ(seg.sprite.name(), coinPictures[i]);
      } else {
        // Drawn from the locked fruits' wheel pictures, so the picture names a locked fruit.
        EXPECT_NE(std::find(mc.LockedImgs.begin(), mc.LockedImgs.end(), seg.sprite), mc.LockedImgs.end());
      }
    }
    EXPECT_TRUE(spin.SpinBtn->interactable);
    EXPECT_GE(spin.speed, SpinPopObj::kMinSpeed);
    EXPECT_LE(spin.speed, SpinPopObj::kMaxSpeed);
  }
}

TEST_F(SpinWheelTest, ThePrizeIsTheSegmentUnderThePointerAndPaysWhatItShows) {
  // Seeds until a coin landing of each amount and a fruit landing were seen.
  std::set<std::string> seen;
  for (uint32_t seed = 1; seed <= 40 && seen.size() < 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Start(1, seed);
    const std::string lockedFruit(JuiceMakingScene::kFruits.back());
    SpinPopObj& spin = Open();
    const Outcome out = SpinAndClaim(spin);
    EXPECT_TRUE(out.underPointer) << out.prize;
    if (out.prize == "150" || out.prize == "1000" || out.prize == "2000") {
      EXPECT_EQ(out.coins, std::stoi(out.prize));
      EXPECT_EQ(h.prefs().GetInt(lockedFruit), 0);
      seen.insert(out.prize);
    } else {
      EXPECT_EQ(out.coins, 0);
      EXPECT_EQ(out.fruit, lockedFruit);
      EXPECT_EQ(h.prefs().GetInt(lockedFruit), 1);
      seen.insert("fruit");
    }
    h.Step(8);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
    EXPECT_FALSE(h.log().Contains("no segment touched"));
    play.Reload();
  }
  EXPECT_EQ(seen, (std::set<std::string>{"150", "1000", "2000", "fruit"}));
}

TEST_F(SpinWheelTest, ClaimingTwicePaysOnce) {
  Start(0, 5);  // every prize pays coins
  SpinPopObj& spin = Open();
  const int before = h.prefs().GetInt("CoinBar");
  const Outcome out = SpinAndClaim(spin);
  ASSERT_GT(out.coins, 0);
  EXPECT_FALSE(h.Find(std::string(kPanel) + "/AwardPanel/ClaimBtn")->activeSelf());
  EXPECT_FALSE(h.Find(std::string(kPanel) + "/AwardPanel/NoThanksBtn")->activeSelf());
  EXPECT_FALSE(h.Click(std::string(kPanel) + "/AwardPanel/ClaimBtn"));
  spin.ClaimBtn();  // a binding that calls it again directly
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), before + out.coins);
}

TEST_F(SpinWheelTest, DeclineOffersAfterTwoSecondsAndPaysNothing) {
  Start(0, 6);
  SpinPopObj& spin = Open();
  const int before = h.prefs().GetInt("CoinBar");
  ASSERT_TRUE(h.Click(std::string(kPanel) + "/SpinBtn"));
  ASSERT_TRUE(h.StepUntil([&] { return PrizeShown(); }, 900));
  GameObject* no = h.Find(std::string(kPanel) + "/AwardPanel/NoThanksBtn");
  h.StepSeconds(1.9);
  EXPECT_EQ(no->transform().localScale.x, 0);
  h.StepSeconds(0.5);
  EXPECT_EQ(no->transform().localScale.x, 1);
  EXPECT_FALSE(spin.SpinBtn->interactable);  // one spin per opening
  EXPECT_TRUE(h.Click(std::string(kPanel) + "/AwardPanel/NoThanksBtn"));
  h.Step(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), before);
}

TEST_F(SpinWheelTest, VibratesAboutOnceAFrameWhileSpinningUnlessSwitchedOff) {
  for (int off : {0, 1}) {
    SCOPED_TRACE("VibrationPref " + std::to_string(off));
    Start(0, 9);
    h.prefs().SetInt("VibrationPref", off);
    SpinPopObj& spin = Open();
    auto& requests = Device::current().vibration().requests();
    auto wheelPulses = [&requests] {
      return std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.milliseconds == 8; });
    };
    const auto before = wheelPulses();
    ASSERT_TRUE(h.Click(std::string(kPanel) + "/SpinBtn"));
    h.Step(60);
    ASSERT_TRUE(spin.Rot);
    if (off) {
      EXPECT_EQ(wheelPulses(), before);
    } else {
      EXPECT_GE(wheelPulses() - before, 59);
    }
    ASSERT_TRUE(h.StepUntil([&] { return PrizeShown(); }, 900));
    const auto stopped = wheelPulses();
    h.Step(30);
    EXPECT_EQ(wheelPulses(), stopped);
  }
}

TEST_F(SpinWheelTest, APointerWithoutContactsPaysTheSegmentUnderItAndWarns) {
  Start(0, 11);
  GameObject* tip = h.Find(std::string(kPanel) + "/Pointer/Tip");
  ASSERT_NE(tip, nullptr);
  tip->GetComponent<BoxCollider2D>()->set_enabled(false);
  SpinPopObj& spin = Open();
  EXPECT_FALSE(spin.AwardedObj);
  const Outcome out = SpinAndClaim(spin);
  EXPECT_TRUE(h.log().Contains("no segment touched the pointer"));
  EXPECT_TRUE(out.underPointer);
  EXPECT_EQ(out.coins, std::stoi(out.prize));
}

}  // namespace
}  // namespace fp::test
