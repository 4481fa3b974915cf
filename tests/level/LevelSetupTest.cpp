/*
 * Checks what the level set-up makes of the saved values: the number of layers, the glass,
 * decoration and cream, the machine and hand, the choice grids and the unlocked lists. Boot runs
 * the first start on an empty store. Most tests then change the store and call Restart, since the
 * set-up reads it while the scene loads, and they inspect the controller that Restart returns.
 * Drawn values are checked by repeating the restart and collecting the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "core/NameKey.h"
#include "level/MainController.h"
#include "platform/engine/Input.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

// Boots the game as the app does (splash, then "JuiceMaking") on an in-memory store.
class LevelSetupTest : public ::testing::Test {
 public:
  MainController& Boot() { return play.Boot(); }
  // A new load of the level, as the restart button or the loading scene makes.
  MainController& Restart() { return play.Reload(); }
  // Goes by each object's own active flag.
  int ShownCount(const std::vector<Ref<GameObject>>& objects) {
    return static_cast<int>(std::count_if(objects.begin(), objects.end(), [](const Ref<GameObject>& o) { return o->activeSelf(); }));
  }
  // Keeps the list order, so comparing the result checks the order as well as the contents.
  std::vector<std::string> Names(const std::vector<Ref<GameObject>>& objects) {
    std::vector<std::string> out;
    for (const Ref<GameObject>& o : objects) out.push_back(o->name);
    return out;
  }
  SpriteRenderer* HandPicture(MainController& mc) { return mc._HandObj->gameObject().GetComponent<SpriteRenderer>(); }
  // The machine hands carry their picture on the first child, while the press hand has it on its
  // own object.
  SpriteRenderer* SkinOf(const Ref<GameObject>& machineHand) {
    return machineHand->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
  }

  PlaySession play;
  Harness& h = play.h;
};

TEST_F(LevelSetupTest, AFreshInstallStartsLevelOneAndReportsIt) {
  MainController& mc = Boot();
  EXPECT_EQ(h.prefs().GetInt("LevelNum"), 1);
  EXPECT_TRUE(mc.SingleJuice_Bool);
  EXPECT_FALSE(mc.DoubleJuice_Bool || mc.TripleJuice_Bool);
  EXPECT_EQ(mc.GlassNum, 1);
  EXPECT_EQ(mc.DecoNum, 0);
  EXPECT_EQ(mc.refCream, 0);
  EXPECT_EQ(Names(mc.Unlock_HandFruits), (std::vector<std::string>{"apple", "orange", "banana", "strawberry"}));
  // With the four unlocked above this makes twelve fruits; each unlock moves one from this list to
  // the others.
  EXPECT_EQ(mc.LockedImgs.size(), 8u);
  EXPECT_EQ(ShownCount(mc.GlassGrids), 3);
  EXPECT_EQ(ShownCount(mc.DecoItemGrids), 3);
  EXPECT_EQ(HandPicture(mc)->sprite.name(), "hand/0/press");
  EXPECT_TRUE(HandPicture(mc)->enabled());
  EXPECT_EQ(ShownCount(mc.AllMachines), 1);
  EXPECT_TRUE(mc.AllMachines[0]->activeSelf());
  EXPECT_EQ(h.prefs().GetInt("CoinBar"), 0);
  EXPECT_FALSE(Input::multiTouchEnabled());
  EXPECT_TRUE(mc.CompBool && mc.SpinnVib);
  EXPECT_FLOAT_EQ(mc.HandSpeed, 4.5f);
  EXPECT_EQ(mc.SortVal, 6);

  // The order glass and the menu's bubble show the same order.
  EXPECT_EQ(mc.RefGlassMainImg->sprite.name(), "glass/1/front");
  EXPECT_EQ(mc.RefGlassMask->gameObject().GetComponent<SpriteMask>()->sprite.name(), "glass/1/mask");
  EXPECT_EQ(mc._MainmenuObj->Mainmenu_RefGlassBack->sprite.name(), "glass/1/back");
  EXPECT_EQ(mc.RefDecoFruit->sprite.name(), "deco/0");
  EXPECT_EQ(mc._MainmenuObj->Mainmenu_RefDecoFruit->transform().localPosition, mc.DecoPosi[1]);
  EXPECT_TRUE(mc.Ref_AllGlassCreams[0]->activeSelf());
  EXPECT_TRUE(mc._MainmenuObj->Mainmenu_Ref_AllGlassCreams[0]->activeSelf());

  // The level's own report (the ad networks report their loads beside it).
  std::vector<RecordedAnalytics> events = h.analytics().Of(AnalyticsSinkKind::EventReport);
  // The ad events have to go before the size check, which expects exactly one report from the
  // level.
  std::erase_if(events, [](const RecordedAnalytics& r) { return r.name == "Ads"; });
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Mixora Data1");
  EXPECT_EQ(events[0].params, (AnalyticsParams{{"Level 1", "Start"}}));
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
  // A fresh store holds nothing out of range, so the set-up has no value to clamp and warn about.
  EXPECT_EQ(h.log().Count(LogLevel::Warning), 0);
}

TEST_F(LevelSetupTest, AStoredLevelZeroCountsAsTheFirstStart) {
  // The key exists here but holds 0, unlike on a fresh install, where it is absent; both must lead
  // to level 1.
  h.prefs().SetInt("LevelNum", 0);
  MainController& mc = Boot();
  EXPECT_EQ(h.prefs().GetInt("LevelNum"), 1);
  EXPECT_EQ(mc.level(), 1);
}

TEST_F(LevelSetupTest, ASecondStartGrantsNothingAgain) {
  Boot();
  h.prefs().SetInt("GlassPref", 5);  // bought since
  h.prefs().SetInt("DecoItemPref", 4);
  // Granting the starting fruits a second time would write this flag back.
  h.prefs().DeleteKey("strawberry");  // a flag the first run wrote: it must not come back
  MainController& mc = Restart();
  EXPECT_EQ(h.prefs().GetInt("GlassPref"), 5);
  EXPECT_EQ(h.prefs().GetInt("DecoItemPref"), 4);
  EXPECT_FALSE(h.prefs().HasKey("strawberry"));
  EXPECT_EQ(ShownCount(mc.GlassGrids), 5);
  EXPECT_EQ(ShownCount(mc.DecoItemGrids), 4);
  // The four starting fruits less the deleted strawberry.
  EXPECT_EQ(mc.Unlock_HandFruits.size(), 3u);
}

TEST_F(LevelSetupTest, LevelThreeDrawsTheGlassFromTheUnlockedOnesButNeverGlassZero) {
  Boot();
  h.prefs().SetInt("LevelNum", 3);
  std::set<int> glasses, decorations;
  // Sixty draws make it practically certain that each possible glass and decoration turns up, so
  // the sets below can be compared exactly.
  for (int i = 0; i < 60; ++i) {
    MainController& mc = Restart();
    ASSERT_TRUE(mc.SingleJuice_Bool);
    // The cream is fixed at this level, while the glass and the decoration are drawn.
    ASSERT_EQ(mc.refCream, 2);
    glasses.insert(mc.GlassNum);
    decorations.insert(mc.DecoNum);
    ASSERT_EQ(mc.RefGlassMainImg->sprite.name(), "glass/" + std::to_string(mc.GlassNum) + "/front");
  }
  // Three glasses are unlocked, numbers 0 to 2, and 0 is left out of the draw; the decorations
  // below do include 0.
  EXPECT_EQ(glasses, (std::set<int>{1, 2}));
  EXPECT_EQ(decorations, (std::set<int>{0, 1, 2}));
}

TEST_F(LevelSetupTest, LayerCountsByLevel) {
  Boot();
  for (int level = 4; level <= 8; ++level) {
    h.prefs().SetInt("LevelNum", level);
    MainController& mc = Restart();
    EXPECT_TRUE(mc.DoubleJuice_Bool && !mc.SingleJuice_Bool && !mc.TripleJuice_Bool) << level;
    EXPECT_GE(mc.refCream, 0);
    EXPECT_LT(mc.refCream, 4);
  }
  // From level 9 on, two or three layers with even chances (a seeded run).
  int triples = 0;
  constexpr int kStarts = 400;
  for (int i = 0; i < kStarts; ++i) {
    // Runs through levels 9 to 58, eight times each. The stored level is set before the restart
    // that reads it.
    h.prefs().SetInt("LevelNum", 9 + i % 50);
    MainController& mc = Restart();
    // Two flags that differ mean exactly one is set, so a start is never both double and triple,
    // nor neither.
    ASSERT_NE(mc.DoubleJuice_Bool, mc.TripleJuice_Bool);
    ASSERT_FALSE(mc.SingleJuice_Bool);
    triples += mc.TripleJuice_Bool ? 1 : 0;
  }
  // The bounds are 160 and 240 around an expected 200. The standard deviation for 400 even draws
  // is 10, so a fair draw stays well inside.
  EXPECT_GT(triples, kStarts * 2 / 5);
  EXPECT_LT(triples, kStarts * 3 / 5);
}

TEST_F(LevelSetupTest, MachinesThreeAndFiveSwapThePressHandsPictureForTheirOwnHand) {
  Boot();
  // A hand other than the default shows that the chosen skin reaches the press hand and both
  // machine hands.
  h.prefs().SetInt("HandPref", 6);
  struct Case {
    int machine;
    bool pressHandShown, hand4Shown, hand6Shown;
  } cases[] = {{0, true, false, false}, {3, false, true, false}, {5, false, false, true}, {4, true, false, false}};
  // Machine 4 comes after 3 and 5, so the press hand's picture must return once a machine without
  // its own hand is chosen.
  for (const Case& c : cases) {
    h.prefs().SetInt("MachNum", c.machine);
    MainController& mc = Restart();
    EXPECT_EQ(ShownCount(mc.AllMachines), 1) << c.machine;
    EXPECT_TRUE(mc.AllMachines[static_cast<std::size_t>(c.machine)]->activeSelf()) << c.machine;
    // Just the renderer is switched off. The object itself stays active, as checked after the
    // menu, because it still does the pressing.
    EXPECT_EQ(HandPicture(mc)->enabled(), c.pressHandShown) << c.machine;
    play.PassMenu();  // the press hand comes in with the play screen
    EXPECT_TRUE(mc._HandObj->gameObject().activeSelf()) << "the press hand keeps working";
    EXPECT_EQ(mc.Hand4Machine->activeSelf(), c.hand4Shown) << c.machine;
    EXPECT_EQ(mc.Hand6Machine->activeSelf(), c.hand6Shown) << c.machine;
    EXPECT_EQ(HandPicture(mc)->sprite.name(), "hand/6/press");
    // Both machine hands get the skin whether or not they are shown with this machine.
    EXPECT_EQ(SkinOf(mc.Hand4Machine)->sprite.name(), "hand/6");
    EXPECT_EQ(SkinOf(mc.Hand6Machine)->sprite.name(), "hand/6");
  }
}

TEST_F(LevelSetupTest, ALockedFruitIsOnlyInTheLockedPictures) {
  Boot();
  // The lists were filled when the scene loaded, so the unlock shows after the restart.
  NameKey::Unlock("kiwi");  // won on the wheel, say
  MainController& mc = Restart();
  EXPECT_EQ(Names(mc.Unlock_HandFruits), (std::vector<std::string>{"apple", "orange", "banana", "strawberry", "kiwi"}));
  ASSERT_EQ(mc.LockedImgs.size(), 7u);
  for (const Sprite& s : mc.LockedImgs) {
    EXPECT_NE(s.name(), "fruit/kiwi/wheel");
    // The name must end in "/wheel", which has six characters: "fruit/watermelon/wheel" has 22 and
    // the match starts at 16.
    EXPECT_EQ(s.name().rfind("/wheel"), s.name().size() - 6);
  }
  EXPECT_EQ(mc.LockedImgs[0].name(), "fruit/watermelon/wheel");
  // Every unlocked list holds the same fruits in the same order.
  const std::size_t n = mc.Unlock_HandFruits.size();
  // Code picks from these lists with one shared fruit index, so a list of another length would
  // pair a fruit with the wrong colour, picture or body.
  for (std::size_t size : {mc.Unlock_All_GlassJuices.size(), mc.Unlock_GlassFill_Val.size(), mc.Unlock_juiceColors.size(),
                           mc.Unlock_BtnsSprites.size(), mc.Unlock_AllLimitLineFruits.size(),
                           mc.UnlockAll_ReferGlassJuices.size(), mc.UnlockAll_Mainmenu_All_ReferGlassJuices.size()}) {
    EXPECT_EQ(size, n);
  }
  // Kiwi is the fifth unlocked fruit, so index 4 must lead to it in each list tried here.
  EXPECT_EQ(mc.Unlock_BtnsSprites[4].name(), "fruit/kiwi/button");
  EXPECT_EQ(mc.UnlockAll_ReferGlassJuices[4]->name, "RefJuice_kiwi");
  EXPECT_EQ(mc.UnlockAll_Mainmenu_All_ReferGlassJuices[4]->name, "MenuJuice_kiwi");
}

// Saved indices beyond what the scene holds (a hand-edited save, or one from a build with more
// items) are clamped with a warning; the stored value stays as it was.
TEST_F(LevelSetupTest, OutOfRangeSavedValuesAreClampedAndKept) {
  Boot();
  using Check = std::function<bool(LevelSetupTest&, MainController&)>;
  // HandPref and MachNum are indices and clamp to the last item, so 42 becomes machine 5.
  // GlassPref and DecoItemPref are counts, so 50 becomes 8, and a negative count becomes 0.
  struct Case {
    const char* key;
    int stored;
    Check used;  // what the set-up used instead
  } cases[] = {
      {"HandPref", 99, [](auto& t, auto& mc) { return t.HandPicture(mc)->sprite.name() == "hand/7/press"; }},
      {"HandPref", -2, [](auto& t, auto& mc) { return t.HandPicture(mc)->sprite.name() == "hand/0/press"; }},
      {"MachNum", 42, [](auto&, auto& mc) { return mc.AllMachines[5]->activeSelf() && mc.Hand6Machine->activeSelf(); }},
      {"MachNum", -1, [](auto&, auto& mc) { return mc.AllMachines[0]->activeSelf(); }},
      {"GlassPref", 50, [](auto& t, auto& mc) { return t.ShownCount(mc.GlassGrids) == 8; }},
      {"GlassPref", -3, [](auto& t, auto& mc) { return t.ShownCount(mc.GlassGrids) == 0; }},
      {"DecoItemPref", 77, [](auto& t, auto& mc) { return t.ShownCount(mc.DecoItemGrids) == 8; }},
      {"LevelNum", -4, [](auto&, auto& mc) { return mc.level() == 1 && mc.SingleJuice_Bool; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    // All keys return to valid values first, so nothing from the previous case remains and one key
    // alone is out of range.
    h.prefs().SetInt("HandPref", 0);
    h.prefs().SetInt("MachNum", 0);
    h.prefs().SetInt("GlassPref", 3);
    h.prefs().SetInt("DecoItemPref", 3);
    h.prefs().SetInt("LevelNum", 5);
    h.prefs().SetInt(c.key, c.stored);
    // Cleared just before the restart, so the counts below belong to this set-up alone.
    h.log().Clear();
    MainController& mc = Restart();
    // Clamping must not write back, or the player's saved value would be lost.
    EXPECT_EQ(h.prefs().GetInt(c.key), c.stored);
    // The warning has to contain the key, and it must appear once even if the value is used in
    // several places.
    EXPECT_EQ(h.log().Count(LogLevel::Warning, c.key), 1);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
    EXPECT_TRUE(c.used(*this, mc));
    // Holds even when GlassPref is -3 and no glass is shown in the grid: the drawn glass stays
    // between 1 and 7, a valid index for the eight glasses.
    EXPECT_GE(mc.GlassNum, 1);
    EXPECT_LT(mc.GlassNum, 8);
  }
}

}  // namespace
}  // namespace fp::test
