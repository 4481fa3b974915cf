// The reward screen: the five progress glasses, the spin offer, the fruit unlock, the doubled
// coins and the way on to "Loading", and saved state it must survive.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsCaller_Tq.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/RewardVideoAdCaller_Tq.h"
#include "core/SoundManagerObj.h"
#include "level/MainController.h"
#include "platform/device/Device.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "result/CoinsCheck.h"
#include "result/LevelCalculations.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// The order matters: SetUp unlocks the first four by index, Build fills AllFruits in the same
// order, and the tests count on mango and lemon being the two left locked.
const std::vector<std::string> kFruits = {"apple", "orange", "banana", "kiwi", "mango", "lemon"};

// What the level left: which fruits are locked (the level's LockedImgs follow the keys unless
// a test says otherwise) and the coin tally.
struct Level {
  // Build copies this into the controller's CoinCount, so a test sets it before Enter.
  int coinCount = 0;
  int lockedImgs = -1;  // -1: as many as the keys say
};

// A memory store that also keeps each commit it was given, to show what lands together.
class CommitRecorder final : public PrefsBackend {
 public:
  // Keeps a reference, not a copy, so the vector has to outlive the store that owns this backend.
  explicit CommitRecorder(std::vector<PrefChanges>& log) : log_(log) {}
  PrefMap LoadAll() override { return inner_.LoadAll(); }
  bool Commit(const PrefChanges& changes) override {
    // Recorded before it is passed on, so the log holds the changes whatever the inner store
    // returns.
    log_.push_back(changes);
    return inner_.Commit(changes);
  }
  // Reports itself as not persistent, as the data lives in memory alone.
  bool Persistent() const override { return false; }

 private:
  std::vector<PrefChanges>& log_;
  MemoryPrefsBackend inner_;
};

// The reward panel (inactive until the completion panel shows it), wired as the game's is,
// with a level controller holding the level's results (inactive, published by hand), the
// wallet, the sound service, the ad facade and a stand-in "Loading" scene.
class RewardScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("Level", [this](Scene& s) { Build(s); });
    h.Register("Loading", [](Scene& s) { s.CreateObject("LoadingScreen"); });
    // Makes the default visit a later one, with the next fruit already drawn; the first-visit test
    // deletes this key again.
    h.prefs().SetInt("OnetimeCal", 1);
    for (int i = 0; i < 4; ++i) h.prefs().SetInt(kFruits[static_cast<std::size_t>(i)], 1);  // the first run's
  }

  // Runs at each load of "Level" and reads the preferences and the level member at that moment.
  // Tests therefore prepare both before they call Enter; a later change does not alter the scene
  // that is already built.
  void Build(Scene& s) {
    GameObject& holder = s.CreateObject("Level");
    holder.SetActive(false);
    MainController& mc = holder.AddComponent<MainController>();
    MainController::_Instance = &mc;
    mc.CoinCount = level.coinCount;
    int locked = 0;
    // Only the exact value 1 counts as unlocked. A missing key reads as 0 and counts as locked,
    // and so does a 2 written by hand.
    for (const std::string& f : kFruits) locked += h.prefs().GetInt(f) == 1 ? 0 : 1;
    // Lets a test make the controller's list disagree with the keys, as when a fruit is unlocked
    // after the level began.
    if (level.lockedImgs >= 0) locked = level.lockedImgs;
    // The entries are identical because the tests vary just their number.
    for (int i = 0; i < locked; ++i) mc.LockedImgs.push_back(Sprite::Named("fruit/x/wheel"));

    GameObject& sound = s.CreateObject("Sound");
    SoundManagerObj& sm = sound.AddComponent<SoundManagerObj>();
    sm.A_Source = &sound.AddComponent<AudioSource>();
    sm.Clicks = {AudioClip::Named("click1")};
    sm.CoinAd = AudioClip::Named("coin_add");
    AudioSource& shine = s.CreateObject("Shine", &sound.transform()).AddComponent<AudioSource>();
    shine.clip = AudioClip::Named("shine");
    sm.ShineSound = &shine;
    sm.CannonPar = &s.CreateObject("Cannon", &sound.transform());
    sm.CannonPar->SetActive(false);
    GameObject& facade = s.CreateObject("Ads");
    facade.AddComponent<AssignAdIds_Tq>();

    Canvas& canvas = Canvas::Create(s, "Canvas");
    GameObject& wallet = s.CreateUIObject("Wallet", &canvas.transform());
    wallet.AddComponent<CoinsCheck>().CoinBarText = &wallet.AddComponent<Text>();

    RectTransform& panel = Ui(s, "Reward", canvas.transform(), {900, 1100}, {0, 0});
    LevelCalculations& lc = panel.gameObject().AddComponent<LevelCalculations>();
    for (int i = 0; i < 5; ++i) {
      // Five glasses in a row, 100 apart and centred on the panel: x runs from -200 for glass 0 to
      // 200 for glass 4.
      Image& glass = Ui(s, "Glass" + std::to_string(i), panel, {80, 120}, {-200.0f + 100.0f * static_cast<float>(i), 0})
                         .gameObject()
                         .AddComponent<Image>();
      glass.type = Image::Type::Filled;
      glass.fillMethod = Image::FillMethod::Vertical;
      // Starts empty, so a full glass in a test was filled by the screen and not by the scene.
      glass.fillAmount = 0;
      lc.AllGlasses.emplace_back(glass);
    }
    // Same order as kFruits, so a sprite's position in the list matches its preference key.
    for (const std::string& f : kFruits) lc.AllFruits.push_back(Sprite::Named("fruit/" + f + "/reward"));
    RectTransform& frame = Ui(s, "RewardObj", panel, {260, 260}, {-300, 200});
    frame.gameObject().AddComponent<Image>();
    lc.RewardObj = &frame.gameObject();
    lc.RewardImg = &Ui(s, "Fruit", frame, {200, 200}, {0, 0}).gameObject().AddComponent<Image>();
    lc.ShadeObj = &Ui(s, "Shade", panel, {560, 260}, {140, 200}).gameObject();
    lc.ShineObj = &Ui(s, "ShineRays", panel, {600, 600}, {0, 331}).gameObject();
    lc.ShineObj->SetActive(false);
    lc.BlackPanel = &Ui(s, "Black", panel, {1080, 1920}, {0, 0}).gameObject();
    lc.BlackPanel->SetActive(false);
    lc.SpinPop = &Ui(s, "SpinPop", panel, {600, 400}, {0, 0}).gameObject();
    lc.SpinPop->SetActive(false);
    AudioSource& spinSound = panel.gameObject().AddComponent<AudioSource>();
    spinSound.clip = AudioClip::Named("panel_open");
    lc.SpinpopSOund = &spinSound;
    RectTransform& caption = Ui(s, "Caption", panel, {700, 200}, {0, -150});
    caption.gameObject().AddComponent<Text>();
    caption.gameObject().SetActive(false);
    lc.FruitShowTxt = &caption.gameObject();

    // The listeners capture a Ref and test it before use, so a click that arrives after the panel
    // is gone does nothing.
    Ref<LevelCalculations> screen(lc);
    RectTransform& next = Ui(s, "NextBtn", panel, {400, 140}, {0, -420});
    next.gameObject().AddComponent<Image>();
    next.gameObject().AddComponent<Button>().onClick.AddListener([screen] {
      if (screen) screen->NextBtnClick();
    });
    // Hidden by a zero scale while the object stays active, so the tests look at localScale to see
    // it appear; the reward button below is hidden by SetActive instead.
    next.localScale = {0, 0, 0};
    lc.NextBtn = &next.gameObject();
    RectTransform& reward = Ui(s, "RewardBtn", panel, {400, 140}, {0, -260});
    reward.gameObject().AddComponent<Image>();
    RewardVideoAdCaller_Tq& request = reward.gameObject().AddComponent<RewardVideoAdCaller_Tq>();
    request.RewardInteger = 2;
    // Doubling hangs on the video's success and not on the click. The click listener further down
    // merely asks for a video.
    request.OnWatchVideoSuccess.push_back([screen] {
      if (screen) screen->DoubleCoins();
    });
    Ref<RewardVideoAdCaller_Tq> caller(request);
    reward.gameObject().AddComponent<Button>().onClick.AddListener([caller] {
      if (caller) caller->CallRewardedVideo();
    });
    reward.gameObject().SetActive(false);
    lc.RewardBtn = &reward.gameObject();
    GameObject& ads = s.CreateObject("RewardAds", &panel);
    ads.AddComponent<AdsCaller_Tq>();
    // Inactive until the reward screen switches it on; the tests read that switch as the
    // interstitial request.
    ads.SetActive(false);
    lc.AdsCallerObj = &ads;
    // Left inactive so that Enter shows the screen, at a moment when the rest of the scene is
    // loaded.
    panel.gameObject().SetActive(false);
  }

  // Creates a UI object under the given parent and sets its size and anchored position. The
  // position is relative to that parent, so the fruit at {0, 0} sits in the middle of its frame.
  static RectTransform& Ui(Scene& s, const std::string& name, Transform& parent, Vector2 size, Vector2 pos) {
    RectTransform& rt = *s.CreateUIObject(name, &parent).rectTransform();
    rt.sizeDelta = size;
    rt.set_anchoredPosition(pos);
    return rt;
  }

  // Loads the level and shows the reward screen, as the completion panel does.
  LevelCalculations& Enter() {
    // Builds the scene from the current preferences. One frame passes before the panel is shown
    // and one after, so the screen has started by the time the component is returned.
    h.Load("Level");
    h.Step();
    h.Find("Canvas/Reward")->SetActive(true);
    h.Step();
    return *h.Get<LevelCalculations>("Canvas/Reward");
  }
  float Fill(int i) { return h.Get<Image>("Canvas/Reward/Glass" + std::to_string(i))->fillAmount; }
  // The path is relative to the reward panel and must name an existing object. After the change to
  // "Loading" the panel is no longer there to ask, so tests use InLoading then.
  bool Active(const std::string& path) { return h.Find("Canvas/Reward/" + path)->activeSelf(); }
  bool InLoading() { return h.engine().scenes().active().name() == "Loading"; }
  int Pref(const char* key) { return h.prefs().GetInt(key); }
  // Counts with the same exact comparison with 1 as Build, so a value of 2 is not an unlocked
  // fruit here either.
  int Unlocked() {
    return static_cast<int>(std::count_if(kFruits.begin(), kFruits.end(), [&](const std::string& f) { return Pref(f.c_str()) == 1; }));
  }
  // The latest toast, or an empty string when none has been shown.
  std::string Toast() { return Device::current().toast().history().empty() ? "" : Device::current().toast().history().back(); }

  HarnessOptions Options() {
    HarnessOptions o;
    o.prefs = std::make_unique<PrefStore>(std::make_unique<CommitRecorder>(commits));
    return o;
  }
  // The keys of the commit that stored `key`.
  std::vector<std::string> CommittedWith(const std::string& key) {
    // Returns the first commit that holds the key. For "lemon" that is the unlock itself, because
    // SetUp writes only the first four fruits.
    for (const PrefChanges& c : commits) {
      std::vector<std::string> keys;
      for (const auto& [k, v] : c.changes) keys.push_back(k);
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
        // Sorted, so a comparison does not depend on the order in which the changes were made.
        std::sort(keys.begin(), keys.end());
        return keys;
      }
    }
    return {};
  }

  // Must stay above h: the recorder made by Options refers to this vector, and members are
  // constructed in this order and destroyed in reverse.
  std::vector<PrefChanges> commits;
  Harness h{Options()};
  Level level;
};

TEST_F(RewardScreenTest, TheThirdGlassShowsTheFirstTwoFillsItselfAndOffersTheSpin) {
  // Two glasses were earned earlier, so glasses 0 and 1 are full at once and glass 2 is the one
  // that fills for this level.
  h.prefs().SetInt("DumCount", 2);
  Enter();
  EXPECT_EQ(Fill(0), 1);
  EXPECT_EQ(Fill(1), 1);
  EXPECT_EQ(Fill(2), 0);
  EXPECT_FALSE(Active("SpinPop"));
  h.StepSeconds(0.3);
  EXPECT_GT(Fill(2), 0);
  EXPECT_LT(Fill(2), 1);
  // The new count is already stored while the glass is still filling, so leaving during the
  // animation does not lose it.
  EXPECT_EQ(Pref("DumCount"), 3);
  h.StepSeconds(0.3);
  EXPECT_EQ(Fill(2), 1);
  EXPECT_TRUE(Active("SpinPop"));
  EXPECT_EQ(h.audio().CountOf("panel_open"), 1);
  EXPECT_EQ(Fill(3), 0);
  EXPECT_EQ(Fill(4), 0);

  // The offer: the reward button a second later, the next button 2 s after that.
  h.StepSeconds(1.05);
  EXPECT_TRUE(Active("RewardBtn"));
  EXPECT_EQ(h.audio().CountOf("click1"), 1);
  // The next button is still at zero scale here; it comes after the reward button so that the
  // offer is seen first.
  EXPECT_EQ(h.Find("Canvas/Reward/NextBtn")->transform().localScale.x, 0);
  EXPECT_TRUE(Active("RewardAds"));  // the interstitial request
  EXPECT_TRUE(h.log().Contains("interstitial requested"));
  // Covers the 2 s delay and leaves time for the button to grow to its full size.
  h.StepSeconds(2.35);
  EXPECT_EQ(h.Find("Canvas/Reward/NextBtn")->transform().localScale, (Vector3{1, 1, 1}));
  EXPECT_EQ(Unlocked(), 4);
  EXPECT_FALSE(InLoading());  // the player decides
  EXPECT_TRUE(h.Click("Canvas/Reward/NextBtn"));
  h.Step();
  EXPECT_TRUE(InLoading());
}

TEST_F(RewardScreenTest, TheFifthGlassUnlocksTheFruitAtFruitNumAndLeavesForLoadingAfterThreeSeconds) {
  h.prefs().SetInt("DumCount", 4);
  // An index into the list of locked fruits, not into kFruits: with mango at 0 and lemon at 1, the
  // value 1 means lemon.
  h.prefs().SetInt("FruitNum", 1);  // of the locked mango and lemon
  LevelCalculations& lc = Enter();
  EXPECT_EQ(lc.RewardImg->sprite.name(), "fruit/lemon/reward");
  h.StepSeconds(0.6);
  EXPECT_EQ(Fill(4), 1);
  EXPECT_EQ(Pref("lemon"), 1);
  EXPECT_EQ(Pref("mango"), 0);
  EXPECT_EQ(Pref("DumCount"), 0);
  // One locked fruit remains, so 0 is the one valid index for the next draw.
  EXPECT_EQ(Pref("FruitNum"), 0);
  EXPECT_EQ(lc.LockedFruits.size(), 1u);
  // All three changes land in a single commit, so a stop of the app cannot save the unlocked fruit
  // without also resetting the row, or the other way round.
  EXPECT_EQ(CommittedWith("lemon"), (std::vector<std::string>{"DumCount", "FruitNum", "lemon"}));  // one action
  EXPECT_TRUE(Active("Black"));
  EXPECT_TRUE(Active("ShineRays"));
  EXPECT_FALSE(Active("Shade"));
  EXPECT_TRUE(h.Find("Sound/Cannon")->activeSelf());
  EXPECT_EQ(h.audio().CountOf("shine"), 1);
  ASSERT_TRUE(Active("Caption"));
  EXPECT_EQ(h.Get<Text>("Canvas/Reward/Caption")->text, "Great Job!" + std::string(19, ' ') + "New Fruit Is Unlocked");
  // The frame's own image turns transparent, while the fruit is a child object with an image of
  // its own.
  EXPECT_EQ(h.Get<Image>("Canvas/Reward/RewardObj")->color.a, 0);
  h.StepSeconds(0.35);
  EXPECT_NEAR(h.Find("Canvas/Reward/RewardObj")->transform().localScale.x, 1.85f, 1e-4);
  EXPECT_EQ(h.Find("Canvas/Reward/RewardObj")->rectTransform()->anchoredPosition(), (Vector2{0, 331}));
  // Neither button while the fruit shows, and the scene changes 3 s after the unlock.
  for (int frame = 0; frame < 150; ++frame) {
    ASSERT_FALSE(Active("RewardBtn"));
    ASSERT_FALSE(Active("NextBtn"));
    ASSERT_FALSE(InLoading());
    h.Step();
  }
  h.StepSeconds(0.2);
  EXPECT_TRUE(InLoading());
  EXPECT_EQ(Unlocked(), 5);
}

TEST_F(RewardScreenTest, WithEveryFruitUnlockedTheFifthGlassStartsTheRowAgainAndTheOfferFollows) {
  // With nothing left to unlock, the fifth glass still resets the count from 4 to 0, but takes the
  // path of the ordinary offer.
  for (const std::string& f : kFruits) h.prefs().SetInt(f, 1);
  h.prefs().SetInt("DumCount", 4);
  LevelCalculations& lc = Enter();
  EXPECT_FALSE(Active("RewardObj"));
  EXPECT_TRUE(lc.LockedFruits.empty());
  h.StepSeconds(0.6);
  EXPECT_EQ(Fill(4), 1);
  EXPECT_EQ(Pref("DumCount"), 0);
  EXPECT_FALSE(Active("Black"));
  // Built at x = 140 beside the reward frame; with the frame hidden, the shade moves to the
  // centre.
  EXPECT_EQ(h.Find("Canvas/Reward/Shade")->rectTransform()->anchoredPosition().x, 0);
  h.StepSeconds(1.1);
  EXPECT_TRUE(Active("RewardBtn"));
  // Longer than the 3 s after which an unlock would leave, so staying shows that no such change
  // was scheduled.
  h.StepSeconds(4);
  EXPECT_FALSE(InLoading());
}

TEST_F(RewardScreenTest, TheLastLockedFruitLeavesFruitNumZeroAndAnEmptyList) {
  // Five keys are set, which leaves lemon as the only locked fruit, at index 0.
  for (int i = 0; i < 5; ++i) h.prefs().SetInt(kFruits[static_cast<std::size_t>(i)], 1);
  h.prefs().SetInt("DumCount", 4);
  h.prefs().SetInt("FruitNum", 0);
  LevelCalculations& lc = Enter();
  h.StepSeconds(0.6);
  EXPECT_EQ(Pref("lemon"), 1);
  // No index is valid for an empty list, and the stored value stays at 0 rather than going
  // negative.
  EXPECT_EQ(Pref("FruitNum"), 0);
  EXPECT_TRUE(lc.LockedFruits.empty());
  h.StepSeconds(3.1);
  EXPECT_TRUE(InLoading());
}

TEST_F(RewardScreenTest, TheFirstVisitDrawsTheNextFruitAndFillsTheFirstGlass) {
  // Without this key the screen treats the visit as the first and draws a fruit.
  h.prefs().DeleteKey("OnetimeCal");
  LevelCalculations& lc = Enter();
  EXPECT_EQ(Pref("OnetimeCal"), 1);
  ASSERT_EQ(lc.LockedFruits.size(), 2u);
  const int n = Pref("FruitNum");
  // The draw is random, so the test reads the stored index back and accepts either of the two
  // locked fruits, then requires the picture to match it.
  ASSERT_TRUE(n == 0 || n == 1);
  EXPECT_EQ(lc.RewardImg->sprite, lc.LockedFruits[static_cast<std::size_t>(n)]);
  h.StepSeconds(0.6);
  EXPECT_EQ(Fill(0), 1);
  EXPECT_EQ(Fill(1), 0);
  // DumCount was not set, so it starts from 0 and this level's glass makes it 1.
  EXPECT_EQ(Pref("DumCount"), 1);
  EXPECT_FALSE(Active("SpinPop"));
}

TEST_F(RewardScreenTest, DoubleCoinsPaysTwiceTheTallyWithItsToastAndLeavesAfterOneAndAHalfSeconds) {
  // A tally of 30 takes the balance from 100 to 160 and the toast says 60. A tally of 0 leaves
  // 100, yet the toast and the exit still come.
  for (int tally : {0, 30}) {
    SCOPED_TRACE(tally);
    level.coinCount = tally;
    h.prefs().SetInt("CoinBar", 100);
    // Both rounds share one store, and the first raises the count, so it is put back to 0 for each
    // round.
    h.prefs().SetInt("DumCount", 0);
    Enter();
    h.StepSeconds(1.7);
    ASSERT_TRUE(Active("RewardBtn"));
    // The button asks for a video; with no ad network none comes and nothing changes.
    EXPECT_TRUE(h.Click("Canvas/Reward/RewardBtn"));
    h.Step();
    EXPECT_TRUE(Active("RewardBtn"));
    EXPECT_EQ(Pref("CoinBar"), 100);
    // The network grants the reward: the request's success action runs.
    SendMessage(*h.Find("Canvas/Reward/RewardBtn"), "VideoWatches");
    EXPECT_EQ(Pref("CoinBar"), 100 + 2 * tally);
    EXPECT_EQ(Toast(), std::to_string(2 * tally) + " Coins Added Successfully");
    EXPECT_FALSE(Active("RewardBtn"));
    EXPECT_FALSE(Active("NextBtn"));
    // 1.4 s falls short of the 1.5 s delay and the next 0.2 s goes past it, so the two checks
    // bracket the moment of leaving.
    h.StepSeconds(1.4);
    EXPECT_FALSE(InLoading());
    h.StepSeconds(0.2);
    EXPECT_TRUE(InLoading());
  }
}

TEST_F(RewardScreenTest, DoubleCoinsWithoutAWalletShowsNoToastAndStillLeaves) {
  Enter();
  Destroy(h.Find("Canvas/Wallet"));
  // A frame lets the destruction take effect before the wallet is looked for.
  h.Step();
  // Called directly, without the button or a video, since the missing wallet is the point here.
  h.Get<LevelCalculations>("Canvas/Reward")->DoubleCoins();
  EXPECT_EQ(Toast(), "");
  EXPECT_TRUE(h.log().Contains("no coin wallet"));
  h.StepSeconds(1.6);
  EXPECT_TRUE(InLoading());
}

// Saved state that other paths, a killed app or a hand-edited save can leave behind.
struct BadState {
  const char* what;
  // Glasses earned before this level. A usual save holds 0 to 4; the rows also try 5, 9 and -3.
  int dumCount;
  // Stored index into the locked fruits, which may lie outside the list.
  int fruitNum;
  int lockedFruits;      // of the six, the last ones
  int lockedImgs;        // -1: as the keys say
  const char* handKey;   // a fruit key written by hand with the value 2, or null
  // The count once this level's glass is in: 0 when that glass completes the row, 1 when it is the
  // first of a new row.
  int dumCountAfter;
  int unlockedAfter;
  bool loads;            // leaves by itself (an unlock)
};

class RewardScreenBadStateTest : public RewardScreenTest, public ::testing::WithParamInterface<BadState> {};

TEST_P(RewardScreenBadStateTest, NeverCrashesOrLosesProgress) {
  const BadState& c = GetParam();
  // With lockedFruits 2, indexes 0 to 3 get 1, and mango and lemon get 0. All six keys are
  // written, so nothing from SetUp remains.
  for (int i = 0; i < 6; ++i) h.prefs().SetInt(kFruits[static_cast<std::size_t>(i)], i < 6 - c.lockedFruits ? 1 : 0);
  // Comes after the loop so that the value 2 replaces what the loop wrote.
  if (c.handKey) h.prefs().SetInt(c.handKey, 2);
  h.prefs().SetInt("DumCount", c.dumCount);
  h.prefs().SetInt("FruitNum", c.fruitNum);
  level.lockedImgs = c.lockedImgs;
  Enter();
  // Long enough for an unlock and its 3 s wait, so the scene may have changed by now. The checks
  // below therefore read only preferences, the scene's name and the log.
  h.StepSeconds(5);
  EXPECT_EQ(Pref("DumCount"), c.dumCountAfter);
  EXPECT_EQ(Unlocked(), c.unlockedAfter);
  EXPECT_EQ(InLoading(), c.loads);
  const int locked = 6 - c.unlockedAfter;
  // While fruits remain locked, the stored index must point into the list; with none left there is
  // no valid range to check.
  if (locked > 0) {
    EXPECT_GE(Pref("FruitNum"), 0);
    EXPECT_LT(Pref("FruitNum"), locked);
  }
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

// Values follow BadState's field order. In CountFarPastTheRow, 9 is treated like a full row: the
// owed fruit makes 5 unlocked and this level's glass gives count 1. FruitNumPastTheList holds 7
// with two fruits locked and must still unlock one. In FruitKeyWrittenByHand, lemon is 0 and kiwi
// is 2, so four fruits count as unlocked before the fifth glass and five after it.
INSTANTIATE_TEST_SUITE_P(
    Saves, RewardScreenBadStateTest,
    ::testing::Values(
        // The app ended between the fifth glass and its fruit: the fruit comes now and this
        // level's glass starts the next row.
        BadState{"FullRowUnrewarded", 5, 0, 2, -1, nullptr, 1, 5, true},
        BadState{"FullRowNothingLocked", 5, 0, 0, -1, nullptr, 1, 6, false},
        BadState{"CountFarPastTheRow", 9, 1, 2, -1, nullptr, 1, 5, true},
        BadState{"NegativeCount", -3, 0, 2, -1, nullptr, 1, 4, false},
        // A fruit unlocked elsewhere after the draw leaves FruitNum past the list.
        BadState{"FruitNumPastTheList", 4, 7, 2, -1, nullptr, 0, 5, true},
        BadState{"FruitNumNegative", 4, -1, 2, -1, nullptr, 0, 5, true},
        BadState{"EveryFruitUnlockedSinceTheLevelStarted", 4, 0, 0, 1, nullptr, 0, 6, false},
        BadState{"FruitKeyWrittenByHand", 4, 0, 1, -1, "kiwi", 0, 5, true}),
    [](const ::testing::TestParamInfo<BadState>& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace fp::test
