#include <gtest/gtest.h>

#include <string>

#include "ads/AdsCaller_Tq.h"
#include "ads/AssignAdIds_Tq.h"
#include "core/SoundManagerObj.h"
#include "level/MainController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "result/CoinsCheck.h"
#include "result/LevelCompObj.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

std::string N(int i) { return std::to_string(i); }

// The completion panel (inactive until the glass is handed over) with its bars, three stars,
// caption, customer, the slot holding a glass, and the reward screen it hands over to; the
// level controller is there only as the holder of the level's scores, so it stays inactive
// and is published by hand. Wallet, sound service and the ad facade complete the scene.
void BuildCompletion(Scene& s) {
  Canvas& canvas = Canvas::Create(s, "Canvas");
  GameObject& holder = s.CreateObject("Level");
  holder.SetActive(false);
  MainController::_Instance = &holder.AddComponent<MainController>();

  GameObject& panel = s.CreateUIObject("LevelComp", &canvas.transform());
  LevelCompObj& comp = panel.AddComponent<LevelCompObj>();
  auto bar = [&](const char* name) {
    Image& image = s.CreateUIObject(name, &panel.transform()).AddComponent<Image>();
    image.type = Image::Type::Filled;
    image.fillAmount = 0;
    return Ref<Image>(image);
  };
  comp.IngreBar = bar("IngreBar");
  comp.DecorBar = bar("DecorBar");
  comp.Skillbar = bar("Skillbar");
  for (int i = 0; i < 3; ++i) {
    GameObject& star = s.CreateUIObject("Star" + N(i), &panel.transform());
    star.transform().localScale = {0.3f, 0.3f, 1};
    star.SetActive(false);
    comp.Stars.emplace_back(star);
  }
  comp.LevelTxt = &s.CreateUIObject("LevelTxt", &panel.transform()).AddComponent<Text>();
  comp.Customer = &s.CreateObject("Customer", &panel.transform()).AddComponent<Animator>();
  GameObject& place = s.CreateUIObject("GlassPlace", &panel.transform());
  GameObject& glass = s.CreateObject("Glass", &place.transform());
  glass.transform().localPosition = {15, 2, 0};
  comp.GlassPlace = &place.transform();
  GameObject& reward = s.CreateUIObject("Reward", &canvas.transform());
  reward.SetActive(false);
  comp.LevelCal = &reward;
  panel.SetActive(false);

  GameObject& sound = s.CreateObject("Sound");
  SoundManagerObj& sm = sound.AddComponent<SoundManagerObj>();
  sm.A_Source = &sound.AddComponent<AudioSource>();
  auto source = [&](const char* name) {
    AudioSource& a = s.CreateObject(name, &sound.transform()).AddComponent<AudioSource>();
    a.clip = AudioClip::Named(name);
    return Ref<AudioSource>(a);
  };
  sm.BarSound = source("bar");
  sm.StarSound = source("star");
  sm.HappySound = source("happy");
  sm.AngrySound = source("angry");
  GameObject& confetti = s.CreateObject("Confetti", &sound.transform());
  confetti.SetActive(false);
  sm.CannonPar = &confetti;
  s.CreateObject("Wallet").AddComponent<CoinsCheck>();

  GameObject& ads = s.CreateObject("AdsManager");
  AssignAdIds_Tq& facade = ads.AddComponent<AssignAdIds_Tq>();
  AdsCaller_Tq& caller = ads.AddComponent<AdsCaller_Tq>();
  caller.isSplash = true;
  facade.adCaller = &caller;
}

class LevelCompTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("Completion", BuildCompletion);
  }

  // Loads the scene for level `level` with these scores and hands the glass over, as the
  // cream routine does; returns the panel.
  LevelCompObj& Complete(int level, float ingredients, float decoration, uint32_t seed = 5) {
    h.prefs().SetInt("LevelNum", level);
    h.prefs().SetInt("CoinBar", 0);
    h.audio().Clear();
    Random::InitState(seed);
    h.Load("Completion");
    h.Step();
    MainController& mc = *MainController::_Instance;
    mc.IngreBar_Val = ingredients;
    mc.DecorBarVal = decoration;
    mc.CoinCount = 40;
    shownAt = Time::timeAsDouble();
    h.Find("Canvas/LevelComp")->SetActive(true);
    return *h.Get<LevelCompObj>("Canvas/LevelComp");
  }
  // Steps until the panel has handed over to the reward screen; the seconds it took.
  double RunToTheEnd() {
    EXPECT_TRUE(h.StepUntil([&] { return !h.Find("Canvas/LevelComp")->activeSelf(); }, 1200));
    return Time::timeAsDouble() - shownAt;
  }
  int StarsShown() const {
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
      GameObject& star = *h.Find("Canvas/LevelComp/Star" + N(i));
      if (!star.activeSelf()) continue;
      ++shown;
      EXPECT_FLOAT_EQ(star.transform().localScale.x, 1.0f) << i;
    }
    return shown;
  }

  Harness h;
  double shownAt = 0;
};

TEST_F(LevelCompTest, StarsFollowTheBarsPayFiftyEachAndTheCustomerLeavesAccordingly) {
  const struct {
    float ingredients, decoration;
    int stars;
  } cases[] = {{1, 0.999f, 3}, {0.999f, 0.999f, 3}, {0, 0, 1}, {0.5f, 0.333f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ingredients) + " / " + std::to_string(c.decoration));
    LevelCompObj& comp = Complete(4, c.ingredients, c.decoration);
    const double took = RunToTheEnd();
    EXPECT_EQ(comp.starCount, c.stars);
    EXPECT_EQ(StarsShown(), c.stars);
    EXPECT_EQ(h.prefs().GetInt("CoinBar"), 50 * c.stars);
    EXPECT_EQ(MainController::_Instance->CoinCount, 40);  // the stars are not part of the tally
    EXPECT_EQ(h.audio().CountOf("star"), c.stars);
    const bool happy = c.stars > 1;
    EXPECT_EQ(comp.Customer->GetBool("HappyDepart"), happy);
    EXPECT_EQ(comp.Customer->GetBool("MadDepart"), !happy);
    EXPECT_EQ(h.audio().CountOf("happy"), happy ? 1 : 0);
    EXPECT_EQ(h.audio().CountOf("angry"), happy ? 0 : 1);
    const bool skilled = c.ingredients > 0.8f && c.decoration > 0.8f;
    if (skilled) {
      EXPECT_FLOAT_EQ(comp.Skillbar->fillAmount, 1.0f);
    }
    EXPECT_FLOAT_EQ(comp.IngreBar->fillAmount, c.ingredients);
    EXPECT_FLOAT_EQ(comp.DecorBar->fillAmount, c.decoration);
    // 4.55 s plus 0.27 s a star, each of the 4 + stars waits up to a frame long, and the
    // frame on which the panel's routine starts.
    const double expected = 4.55 + 0.27 * c.stars;
    EXPECT_GE(took, expected - 1e-6);
    EXPECT_LE(took, expected + (5 + c.stars) * h.frameTime() + 1e-6);
  }
}

TEST_F(LevelCompTest, RightFruitsWithOneWrongDecorationEarnOneOrTwoStarsByTheSkillBar) {
  bool sawOne = false, sawTwo = false;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    LevelCompObj& comp = Complete(6, 1, 0.666f, seed);
    RunToTheEnd();
    const float skill = comp.Skillbar->fillAmount;
    EXPECT_GE(skill, 0.85f);
    EXPECT_LE(skill, 1.0f);
    const int stars = skill > 0.9f ? 2 : 1;
    EXPECT_EQ(comp.starCount, stars) << "skill " << skill;
    EXPECT_EQ(comp.Customer->GetBool("HappyDepart"), stars == 2);
    (stars == 2 ? sawTwo : sawOne) = true;
  }
  EXPECT_TRUE(sawOne);
  EXPECT_TRUE(sawTwo);
}

TEST_F(LevelCompTest, CaptionAndCompletionEventCarryThePlayedLevelAndTheCounterMovesOn) {
  Complete(7, 1, 0.999f);
  h.Step(2);
  EXPECT_TRUE(h.Find("Sound/Confetti")->activeSelf());
  EXPECT_EQ(h.Get<Text>("Canvas/LevelComp/LevelTxt")->text, "Level 7");
  h.StepSeconds(1.2);
  // The glass sits in its slot however it arrived.
  const Transform& glass = h.Find("Canvas/LevelComp/GlassPlace/Glass")->transform();
  EXPECT_EQ(glass.localPosition, (Vector3{-116, -128, 0}));
  EXPECT_EQ(glass.localScale, (Vector3{28.70576f, 28.70576f, 28.70576f}));
  EXPECT_FLOAT_EQ(glass.localEulerAngles.z, -10.282f);
  EXPECT_EQ(h.prefs().GetInt("LevelNum"), 7);
  RunToTheEnd();
  EXPECT_EQ(h.prefs().GetInt("LevelNum"), 8);
  EXPECT_TRUE(h.Find("Canvas/Reward")->activeSelf());
  const auto events = h.analytics().Of(AnalyticsSinkKind::EventReport);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Mixora Data1");
  EXPECT_EQ(events[0].params, (AnalyticsParams{{"Level 7", "Complete"}}));
  h.StepSeconds(2);
  EXPECT_EQ(h.prefs().GetInt("LevelNum"), 8);  // advanced once
}

}  // namespace
}  // namespace fp::test
