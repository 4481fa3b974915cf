/*
 * Plays the glass phase of a level, in which the player picks a glass, a decoration and a cream,
 * and checks the score, coins, guide hands, ad requests, pour and hand-over that follow. A builder
 * assembles a small scene around a real MainController and binds the buttons to its click
 * handlers; the tests click those buttons and read the results from the controller, the saved
 * values, the audio record and the log. The choices must come in that order, with time stepped in
 * between, because each bar slides in only after the choice before it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/AdsCallerMid.h"
#include "core/SoundManagerObj.h"
#include "level/MainController.h"
#include "level/ScrollingUi.h"
#include "menu/LockingItemsController.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "result/CoinsCheck.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// Valid choices run from 0 to 2, so each constant is also the first number out of range, which the
// last test relies on.
constexpr int kGlasses = 3, kDecorations = 3, kCreams = 3;

std::string N(int i) { return std::to_string(i); }

// The glass phase on its own: a level controller with no fruits (the juice part of its set-up
// logs and skips), the working glass, the cream machine, the three choice bars with their
// buttons bound to their numbers (the glass bar already in view, as the juice-full transition
// leaves it), the completion panel's slot, the guide hands, a wallet and the sound service.
void BuildGlassPhase(Scene& s) {
  Canvas& canvas = Canvas::Create(s, "Canvas");
  GameObject& play = s.CreateObject("GamePlay");
  MainController& mc = s.CreateObject("Level").AddComponent<MainController>();
  mc.gamePlayObj = &play;
  // The button handlers copy this Ref and test it before each call, since they run long after this
  // function's locals are gone.
  Ref<MainController> controller(mc);

  GameObject& glass = s.CreateObject("Glass", &play.transform());
  mc.glassMain = &glass;
  // Returns a reference to a component the scene owns, so the controller can keep its address
  // after the builder ends.
  auto sprite = [&](const std::string& name, Transform& parent, int order) -> SpriteRenderer& {
    SpriteRenderer& r = s.CreateObject(name, &parent).AddComponent<SpriteRenderer>();
    r.sortingOrder = order;
    return r;
  };
  // The draw orders leave room for the juice: back at 2, mask at 3 with a range up to 19, then
  // front, decoration and creams at 20 to 22. The hand-over must shift them all by the same amount
  // to keep this stacking.
  mc.MainGlassBack = &sprite("Back", glass.transform(), 2);
  mc.MainGlassMask = &sprite("Mask", glass.transform(), 3);
  SpriteMask& mask = mc.MainGlassMask->gameObject().AddComponent<SpriteMask>();
  mask.isCustomRangeActive = true;
  mask.backSortingOrder = 3;
  mask.frontSortingOrder = 19;
  mc.MainGlassMainImg = &sprite("Front", glass.transform(), 20);
  mc.GlassDecorItem = &sprite("Decoration", glass.transform(), 21);
  // Starts tilted by 40 degrees and hidden, so that the upright pose expected after the choice
  // must have been set by the controller.
  mc.GlassDecorItem->transform().localEulerAngles = {0, 0, 40};
  mc.GlassDecorItem->gameObject().SetActive(false);
  for (int c = 0; c < kCreams; ++c) {
    SpriteRenderer& cream = sprite("Cream" + N(c), glass.transform(), 22);
    // Start pose of a topping before the pour. The pour test expects it to end 0.75 lower, at y
    // 1.25, and grown from 0.2 to about 0.684.
    cream.transform().localPosition = {0, 2, 0};
    cream.transform().localScale = {0.2f, 0.2f, 0.2f};
    cream.gameObject().SetActive(false);
    mc.AllGlassCreams.emplace_back(cream.gameObject());
    GameObject& ordered = s.CreateObject("OrderCream" + N(c), &play.transform());
    ordered.SetActive(false);
    mc.Ref_AllGlassCreams.emplace_back(ordered);
    // Red differs for each cream (0, 0.2, 0.4), so the colour of the pour reveals which index was
    // used.
    mc.CreamColor.push_back({0.2f * static_cast<float>(c), 0.5f, 1, 1});
  }
  for (int g = 0; g < kGlasses; ++g) {
    mc.GlassFront.push_back(Sprite::Named("glass/" + N(g) + "/front"));
    mc.GlassBack.push_back(Sprite::Named("glass/" + N(g) + "/back"));
    mc.GlassMask.push_back(Sprite::Named("glass/" + N(g) + "/mask"));
    // Each glass has its own rim position, with x at 1, 2 and 3, so a decoration placed by the
    // wrong index lands visibly elsewhere.
    mc.DecoPosi.push_back({1.0f + static_cast<float>(g), 3, 0});
  }
  for (int d = 0; d < kDecorations; ++d) mc.DecorItems.push_back(Sprite::Named("deco/" + N(d)));

  GameObject& cone = s.CreateObject("ConeMachine", &play.transform());
  // The resting height of the machine: it comes down to 3.47 for the cream and must be back at 10
  // after the pour.
  cone.transform().localPosition = {0, 10, 0};
  mc.ConeMachine = &cone;
  GameObject& pour = s.CreateObject("CreamPar", &cone.transform());
  pour.AddComponent<ParticleSystem>();
  pour.SetActive(false);
  mc.CreamPar = &pour;

  // Builds one bar and its buttons, each passing its own index to the given MainController member.
  // Returns the bar's rectangle and its buttons, since the controller stores them in separate
  // fields.
  auto bar = [&](const std::string& name, float y, int count, auto click) {
    GameObject& grid = s.CreateUIObject(name, &canvas.transform());
    RectTransform& rt = *grid.rectTransform();
    // Anchored to the bottom centre of the canvas with the pivot on the bar's top edge, so y is
    // the height of that top edge. At 234 the 240-high bar is in view; at -303 it lies wholly
    // below the canvas.
    rt.anchorMin = rt.anchorMax = {0.5f, 0};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {1080, 240};
    rt.set_anchoredPosition({0, y});
    ScrollingUi& strip = grid.AddComponent<ScrollingUi>();
    // Starts switched off; the controller enables a bar's strip once the bar is in place, and the
    // tests read that as the sign that it has arrived.
    strip.set_enabled(false);
    std::vector<Ref<GameObject>> buttons;
    for (int i = 0; i < count; ++i) {
      GameObject& b = s.CreateUIObject(name + "Btn" + N(i), &grid.transform());
      b.rectTransform()->sizeDelta = {200, 200};
      b.rectTransform()->set_anchoredPosition({-300.0f + 300.0f * static_cast<float>(i), 0});
      b.AddComponent<Image>();
      b.AddComponent<Button>().onClick.AddListener([controller, click, i] {
        if (MainController* m = controller.get()) (m->*click)(i);
      });
      buttons.emplace_back(b);
    }
    return std::pair<RectTransform*, std::vector<Ref<GameObject>>>(&rt, buttons);
  };
  auto glasses = bar("GlassBar", 234, kGlasses, &MainController::GlassBtn_Click);
  mc.GlassBtnGrid = glasses.first;
  mc.GlassGrids = glasses.second;
  for (const Ref<GameObject>& b : mc.GlassGrids) b->SetActive(false);  // the set-up shows the unlocked ones
  auto decos = bar("DecoBar", -303, kDecorations, &MainController::GlassDecorBtn_Click);
  mc.DecorItemGrid = decos.first;
  mc.DecoItemGrids = decos.second;
  for (const Ref<GameObject>& b : mc.DecoItemGrids) b->SetActive(false);
  mc.DecorContainer = decos.first->gameObject().GetComponent<ScrollingUi>();
  // Unlike the other two bars, the cream buttons stay active and are not handed to the controller
  // as a list.
  auto creams = bar("CreamBar", -303, kCreams, &MainController::CreamDecoBtn_Click);
  mc.CreamItemGrid = creams.first;
  mc.creamCont = creams.first->gameObject().GetComponent<ScrollingUi>();

  GameObject& panel = s.CreateUIObject("LevelComp", &canvas.transform());
  GameObject& place = s.CreateUIObject("GlassPlace", &panel.transform());
  // The panel stays hidden until the cream is done, so its becoming active marks the hand-over in
  // the tests.
  panel.SetActive(false);
  mc.LevelCompObj = &panel;
  mc.GlassPlace = &place;

  LockingItemsController& hands = s.CreateObject("Hands").AddComponent<LockingItemsController>();
  for (int step = 0; step < 4; ++step) {
    // HandA objects go to Hands0 and HandB objects to Hands1, with the digit as the index, so
    // "HandB2" is Hands1[2].
    for (auto* list : {&hands.Hands0, &hands.Hands1}) {
      GameObject& hand = s.CreateObject((list == &hands.Hands0 ? "HandA" : "HandB") + N(step));
      hand.SetActive(false);
      list->emplace_back(hand);
    }
  }

  GameObject& sound = s.CreateObject("Sound");
  SoundManagerObj& sm = sound.AddComponent<SoundManagerObj>();
  sm.A_Source = &sound.AddComponent<AudioSource>();
  // Either of these may sound on a choice, so the tests add up the counts of both clips.
  sm.ParSounds = {AudioClip::Named("pop"), AudioClip::Named("splash")};
  AudioSource& icecream = s.CreateObject("Icecream", &sound.transform()).AddComponent<AudioSource>();
  icecream.clip = AudioClip::Named("cream");
  // A looping clip does not end by itself, which is why the pour test also checks that it has been
  // stopped.
  icecream.loop = true;
  sm.IcecreamSound = &icecream;
  s.CreateObject("Wallet").AddComponent<CoinsCheck>();
  mc.AdsCallerMid = &s.CreateObject("Ads").AddComponent<AdsCallerMid>();
}

class GlassChoiceTest : public ::testing::Test {
 protected:
  // Only registers the scene. Loading waits for StartLevel, because the level number has to be
  // saved first.
  void SetUp() override { h.Register("Glass", BuildGlassPhase); }

  // Saves the level and seeds the random numbers before the load, so the order drawn can be
  // repeated, then steps two frames for the set-up to finish. Each load builds a new controller,
  // so mc is fetched again and pointers from an earlier call must not be used. Coins and audio
  // start afresh, but the log does not.
  MainController& StartLevel(int level, uint32_t seed = 3) {
    h.prefs().SetInt("LevelNum", level);
    h.prefs().SetInt("CoinBar", 0);
    h.audio().Clear();
    Random::InitState(seed);
    h.Load("Glass");
    h.Step(2);
    mc = MainController::_Instance.get();
    return *mc;
  }
  bool ClickGlass(int i) { return h.Click("Canvas/GlassBar/GlassBarBtn" + N(i)); }
  bool ClickDeco(int i) { return h.Click("Canvas/DecoBar/DecoBarBtn" + N(i)); }
  bool ClickCream(int i) { return h.Click("Canvas/CreamBar/CreamBarBtn" + N(i)); }
  // The next index, wrapping round: 2 of 3 gives 0. It differs from the ordered one as long as
  // there are at least two.
  int Other(int ordered, int count) const { return (ordered + 1) % count; }
  // The log runs on across levels, so callers compare the count before and after an action.
  int Interstitials() { return h.log().Count(LogLevel::Info, "interstitial requested"); }
  // Names of the guide hands shown now.
  std::vector<std::string> ShownHands() const {
    // Names come out in a fixed order, HandA before HandB and by rising step, so the result can be
    // compared directly with a list.
    std::vector<std::string> shown;
    for (const char* prefix : {"HandA", "HandB"}) {
      for (int step = 0; step < 4; ++step) {
        if (h.Find(prefix + N(step))->activeSelf()) shown.push_back(prefix + N(step));
      }
    }
    return shown;
  }

  Harness h;
  MainController* mc = nullptr;
};

TEST_F(GlassChoiceTest, EachMatchScoresAThirdAndTenCoinsAndTheGuideHandsFollowTheChoices) {
  using Hands = std::vector<std::string>;
  // Level 1 guides with the A hands, level 2 with the B hands and level 3 with none. Three right
  // choices give 3 * 0.333 = 0.999 and 3 * 10 = 30 coins; wrong ones give nothing but still lead
  // on to the next choice.
  const struct {
    int level;
    bool right;  // every choice the ordered one, or none of them
    float score;
    int coins;
    Hands afterGlass, afterDeco;
  } cases[] = {
      {1, true, 0.999f, 30, {"HandA2"}, {"HandA3"}},
      {2, false, 0.0f, 0, {"HandB2"}, {"HandB3"}},
      {3, true, 0.999f, 30, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + N(c.level));
    StartLevel(c.level);
    const int glass = c.right ? mc->GlassNum : Other(mc->GlassNum, kGlasses);
    const int deco = c.right ? mc->DecoNum : Other(mc->DecoNum, kDecorations);
    const int cream = c.right ? mc->refCream : Other(mc->refCream, kCreams);
    if (c.level <= 2) h.Find(c.level == 1 ? "HandA1" : "HandB1")->SetActive(true);  // as the juice-full transition leaves it

    ASSERT_TRUE(ClickGlass(glass));
    EXPECT_FALSE(mc->CompBool);
    EXPECT_FALSE(h.Find("Canvas/GlassBar")->activeSelf());
    EXPECT_EQ(mc->MainGlassMainImg->sprite.name(), "glass/" + N(glass) + "/front");
    EXPECT_EQ(mc->MainGlassBack->sprite.name(), "glass/" + N(glass) + "/back");
    EXPECT_EQ(mc->MainGlassMask->gameObject().GetComponent<SpriteMask>()->sprite.name(), "glass/" + N(glass) + "/mask");
    // Compares the whole list, so the hand switched on above must be gone as well as the next one
    // shown.
    EXPECT_EQ(ShownHands(), c.afterGlass);
    EXPECT_EQ(h.audio().CountOf("pop") + h.audio().CountOf("splash"), 1);

    h.StepSeconds(0.85);  // the decoration bar slides in after 0.5 s
    EXPECT_TRUE(mc->DecorContainer->enabled());
    ASSERT_TRUE(ClickDeco(deco));
    EXPECT_FALSE(h.Find("Canvas/DecoBar")->activeSelf());
    EXPECT_EQ(ShownHands(), c.afterDeco);
    h.StepSeconds(0.5);  // drops onto the rim of the chosen glass, upright
    const Transform& placed = mc->GlassDecorItem->transform();
    EXPECT_TRUE(placed.gameObject().activeSelf());
    EXPECT_EQ(mc->GlassDecorItem->sprite.name(), "deco/" + N(deco));
    // The place depends on the glass chosen, not on the decoration: glass 1 gives {2, 3, 0}.
    // Equality is exact, so the drop must have ended by now.
    EXPECT_EQ(placed.localPosition, mc->DecoPosi[static_cast<std::size_t>(glass)]);
    EXPECT_FLOAT_EQ(placed.localEulerAngles.z, 0.0f);

    h.StepSeconds(0.4);  // the cream machine and the cream bar come in
    EXPECT_FLOAT_EQ(mc->ConeMachine->transform().localPosition.y, 3.47f);
    EXPECT_TRUE(mc->creamCont->enabled());
    ASSERT_TRUE(ClickCream(cream));
    EXPECT_EQ(ShownHands(), Hands{});
    EXPECT_EQ(mc->selectedCream, cream);
    EXPECT_NEAR(mc->DecorBarVal, c.score, 1e-5f);
    EXPECT_EQ(mc->CoinCount, c.coins);
    // The coins must reach the saved wallet as well as the level's own count.
    EXPECT_EQ(h.prefs().GetInt("CoinBar"), c.coins);
  }
}

TEST_F(GlassChoiceTest, OnlyTwoAndThreeLayerOrdersAskForAnInterstitialAtTheDecoration) {
  const struct {
    int level;
    int layers;
    int requests;
  } cases[] = {{2, 1, 0}, {5, 2, 1}, {9, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + N(c.level));
    // The number of layers on level 9 depends on the random order, so the loop below reloads with
    // seeds 2, 3 and so on until a three-layer order comes up. The other two cases take the first
    // seed.
    uint32_t seed = 1;
    StartLevel(c.level, seed);
    while (c.layers == 3 && !mc->TripleJuice_Bool) StartLevel(c.level, ++seed);
    ASSERT_TRUE(ClickGlass(0));
    h.StepSeconds(0.85);
    // Taken after the glass choice, so that only requests made by the decoration count.
    const int before = Interstitials();
    ASSERT_TRUE(ClickDeco(0));
    EXPECT_EQ(Interstitials() - before, c.requests);
    h.StepSeconds(1);
    // Checked again a second later: the request must come with the click itself, and the steps
    // after it must not add another.
    EXPECT_EQ(Interstitials() - before, c.requests);
  }
}

TEST_F(GlassChoiceTest, TheCreamPoursAndHandsTheGlassToThePanelFourPointFourEightSecondsLater) {
  StartLevel(1);
  ASSERT_TRUE(ClickGlass(1));
  h.StepSeconds(0.85);
  ASSERT_TRUE(ClickDeco(0));
  h.StepSeconds(1);
  std::map<std::string, int> orders;
  // Remembers every draw order before the hand-over, hidden parts included. The sprite names under
  // the glass are unique, so they can serve as keys.
  for (SpriteRenderer* r : mc->glassMain->GetComponentsInChildren<SpriteRenderer>(true)) orders[r->name()] = r->sortingOrder;

  ASSERT_TRUE(ClickCream(2));
  const double chosenAt = Time::timeAsDouble();
  GameObject& panel = *h.Find("Canvas/LevelComp");
  GameObject& topping = *mc->AllGlassCreams[2];
  auto* pour = mc->CreamPar->GetComponent<ParticleSystem>();
  bool poured = false, vibrated = false;
  // The condition also watches states that are over by the time the panel shows: the active pour
  // with its colour, and SpinnVib. It looks at them while waiting, for at most 600 frames.
  ASSERT_TRUE(h.StepUntil([&] {
    if (mc->CreamPar->activeSelf()) {
      poured = true;
      EXPECT_EQ(pour->startColor, mc->CreamColor[2]);
    }
    vibrated = vibrated || mc->SpinnVib;
    return panel.activeSelf();
  }, 600));
  const double elapsed = Time::timeAsDouble() - chosenAt;
  EXPECT_GE(elapsed, 4.48 - 1e-6);
  EXPECT_LE(elapsed, 4.48 + 8 * h.frameTime() + 1e-6);  // eight waits, each up to a frame long
  EXPECT_TRUE(poured);
  EXPECT_TRUE(vibrated);
  EXPECT_FALSE(mc->SpinnVib);
  EXPECT_FALSE(mc->CreamPar->activeSelf());
  EXPECT_EQ(h.audio().CountOf("cream"), 1);
  EXPECT_FALSE(h.Get<AudioSource>("Sound/Icecream")->isPlaying());
  EXPECT_TRUE(topping.activeSelf());
  EXPECT_FLOAT_EQ(topping.transform().localScale.x, 0.6842397f);
  EXPECT_FLOAT_EQ(topping.transform().localPosition.y, 2 - 0.75f);

  // The hand-over: the glass under the panel's slot, in its pose, drawn above the UI.
  Transform& glass = mc->glassMain->transform();
  EXPECT_EQ(glass.parent(), &h.Find("Canvas/LevelComp/GlassPlace")->transform());
  EXPECT_EQ(glass.localPosition, (Vector3{-116, -128, 0}));
  EXPECT_EQ(glass.localScale, (Vector3{28.70576f, 28.70576f, 28.70576f}));
  EXPECT_FLOAT_EQ(glass.localEulerAngles.z, -10.282f);
  EXPECT_FALSE(h.Find("GamePlay")->activeSelf());
  for (SpriteRenderer* r : mc->glassMain->GetComponentsInChildren<SpriteRenderer>(true)) {
    // Only visible parts move to the UI layer. The chosen Cream2 goes from 22 to 222, while the
    // hidden Cream0 stays at 22 on Default.
    const bool shown = r->gameObject().activeSelf();
    EXPECT_EQ(r->sortingLayerName, shown ? "UISort" : "Default") << r->name();
    EXPECT_EQ(r->sortingOrder, orders[r->name()] + (shown ? 200 : 0)) << r->name();
  }
  const SpriteMask& mask = *mc->MainGlassMask->gameObject().GetComponent<SpriteMask>();
  EXPECT_EQ(mask.backSortingLayerName, "UISort");
  // The mask's range moves by the same 200 as the sprites, 3 to 203 and 19 to 219, so it still
  // ends just below the front of the glass at 220.
  EXPECT_EQ(mask.backSortingOrder, 203);
  EXPECT_EQ(mask.frontSortingOrder, 219);
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(mc->ConeMachine->transform().localPosition.y, 10.0f);
  EXPECT_EQ(glass.localPosition, (Vector3{-116, -128, 0}));  // nothing moves it on afterwards
}

TEST_F(GlassChoiceTest, ACreamChosenWhileItsBarSlidesInPoursOnceAndTheBarStaysAway) {
  StartLevel(3);
  ASSERT_TRUE(ClickGlass(0));
  h.StepSeconds(0.85);
  ASSERT_TRUE(ClickDeco(0));
  h.StepSeconds(0.75);  // the bar is still overshooting into place
  ASSERT_TRUE(ClickCream(1));
  // Longer than the 4.48 seconds of the pour, so a second pour or a late move of the bar would
  // have shown up by the checks below.
  h.StepSeconds(5);
  // Back at its hidden height: a slide-in still running after the click would have pulled the bar
  // into view again and enabled its strip.
  EXPECT_FLOAT_EQ(mc->CreamItemGrid->anchoredPosition().y, -303.0f);
  EXPECT_FALSE(mc->creamCont->enabled());
  EXPECT_EQ(h.audio().CountOf("cream"), 1);
  EXPECT_TRUE(h.Find("Canvas/LevelComp")->activeSelf());
}

TEST_F(GlassChoiceTest, ChoiceNumbersOutsideTheSceneDataAreLoggedAndIgnored) {
  StartLevel(1);
  // Calls the handlers directly, as no button carries these numbers: 3 is one past the last glass
  // and cream, and -1 lies below the first decoration.
  mc->GlassBtn_Click(kGlasses);
  mc->GlassDecorBtn_Click(-1);
  mc->CreamDecoBtn_Click(kCreams);
  // Ten frames give any routine started by mistake a chance to show itself before the state is
  // checked.
  h.Step(10);
  EXPECT_EQ(h.log().Count(LogLevel::Error, "glass button 3"), 1);
  EXPECT_EQ(h.log().Count(LogLevel::Error, "decoration button -1"), 1);
  EXPECT_EQ(h.log().Count(LogLevel::Error, "cream button 3"), 1);
  // The glass bar is still up, so the phase has not moved on and a valid glass can still be
  // chosen.
  EXPECT_TRUE(h.Find("Canvas/GlassBar")->activeSelf());
  EXPECT_EQ(mc->DecorBarVal, 0.0f);
  EXPECT_FALSE(h.Find("Canvas/LevelComp")->activeSelf());
}

}  // namespace
}  // namespace fp::test
