/*
 * Sets up a juice level, takes the player's choices and carries the finished glass to the
 * completion panel. Start fixes the ordered glass, decoration and cream from the level number and
 * the saved unlocks; StartJuicing adds the fruits as juiceValues and has the buttons dealt. The
 * fruit, glass, decoration and cream clicks then compare the pressed choice with the order, and a
 * match adds progress and coins. The unlocked lists run in parallel, so one fruit number indexes
 * them all, and they must be built before a fruit is drawn.
 */
#include "level/MainController.h"

#include <algorithm>
#include <string>

#include "ads/AssignAdIds_Tq.h"
#include "core/Vibration.h"
#include "level/BtnValueObj.h"
#include "level/FruitButtonDeal.h"
#include "level/GuideHands.h"
#include "level/HandObj.h"
#include "core/SoundManagerObj.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/EventSystem.h"
#include "platform/tween/Tweens.h"
#include "result/CoinsCheck.h"
#include "result/LevelCompObj.h"
#include "core/NameKey.h"
#include "core/PrefKeys.h"
#include "platform/engine/Input.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefTransaction.h"

namespace fp {
namespace {

// The entry at `i`, or null with a logged error when the scene data is short of it.
template <class T>
T* At(std::vector<T>& items, int i, const char* what) {
  if (i >= 0 && i < static_cast<int>(items.size())) return &items[static_cast<std::size_t>(i)];
  Log::Error(std::string("MainController: scene data ") + what + " has no entry " + std::to_string(i));
  return nullptr;
}

// A null entry is passed over silently, while an index outside the list is logged by At.
void Show(std::vector<Ref<GameObject>>& objects, int i, const char* what) {
  if (Ref<GameObject>* r = At(objects, i, what); r && *r) (*r)->SetActive(true);
}

void SetSprite(const Ref<SpriteRenderer>& renderer, std::vector<Sprite>& sprites, int i, const char* what) {
  if (!renderer) return;
  if (Sprite* s = At(sprites, i, what)) renderer->sprite = *s;
}

// A saved index read for an array of `count` entries: clamped into range with a warning.
int SavedIndex(std::string_view key, int count) {
  const int stored = PlayerPrefs::GetInt(key);
  // An empty array gives 0 without a warning, so callers still pass the result through At, which
  // rejects it.
  if (count <= 0) return 0;
  if (stored >= 0 && stored < count) return stored;
  const int used = std::clamp(stored, 0, count - 1);
  Log::Warning("MainController: saved \"" + std::string(key) + "\" = " + std::to_string(stored) +
               " is outside 0.." + std::to_string(count - 1) + "; using " + std::to_string(used));
  return used;
}

// A saved count of unlocked entries of an array of `count`: clamped to 0..count with a warning.
int SavedCount(std::string_view key, int count) {
  const int stored = PlayerPrefs::GetInt(key);
  // The count itself is allowed, since this is a number of entries and not an index: of 5 glasses,
  // a saved 5 means all of them, and a saved 7 becomes 5.
  if (stored >= 0 && stored <= count) return stored;
  const int used = std::clamp(stored, 0, count);
  Log::Warning("MainController: saved \"" + std::string(key) + "\" = " + std::to_string(stored) +
               " is outside 0.." + std::to_string(count) + "; using " + std::to_string(used));
  return used;
}

int Size(const auto& v) { return static_cast<int>(v.size()); }

}  // namespace

void MainController::Awake() {
  _Instance = this;
  Input::set_multiTouchEnabled(false);
}

// The order of the steps matters. The level is read before the juice kind is chosen, the starter
// items are granted before the lists and counts are built, and the glass is chosen before the
// decoration and glass pictures are placed by its number. StartJuicing needs both the finished
// lists and the counters cleared by ResetLevelValues.
void MainController::Start() {
  CompBool = true;  // 1
  SpinnVib = true;
  ChooseHandSkin();            // 2
  ReadLevel();                 // 3
  ChooseJuiceKindAndCream();   // 4
  ResetLevelValues();          // 5
  GrantFirstRunUnlocks();      // 6
  BuildUnlockedLists();        // 7
  ChooseGlassAndDecoration();  // 8
  DressOrderDecoration();      // 9
  ShowMachine();               // 10
  DressOrderGlassAndCream();   // 11
  StartCoroutine(StartJuicing());  // 12
  if (AssignAdIds_Tq* ads = AssignAdIds_Tq::instance.get()) {  // 13
    ads->ReportEventAM("Level " + std::to_string(level_), "Start");
  } else {
    Log::Warning("MainController: no ad framework facade; the level start is not reported");
  }
}

void MainController::ChooseHandSkin() {
  // The shorter of the two arrays bounds the index, so one saved skin fits both the press hand and
  // the machine hands.
  const int hand = SavedIndex(PrefKeys::HandPref, static_cast<int>(std::min(HandSps1.size(), HandSps2.size())));
  if (_HandObj) {
    if (auto* r = _HandObj->gameObject().GetComponent<SpriteRenderer>()) {
      if (Sprite* s = At(HandSps1, hand, "HandSps1")) r->sprite = *s;
    }
  }
  // The machine hands carry their picture on their first child, so a hand without children is
  // passed over.
  for (const Ref<GameObject>& machineHand : {Hand4Machine, Hand6Machine}) {
    if (!machineHand || machineHand->transform().childCount() == 0) continue;
    if (auto* r = machineHand->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>()) {
      if (Sprite* s = At(HandSps2, hand, "HandSps2")) r->sprite = *s;
    }
  }
}

// A stored 0 becomes level 1 and is written back, because GuideHands reads the saved key itself
// and not level_. A negative value is replaced in level_ but stays as it was in the save.
void MainController::ReadLevel() {
  int stored = PlayerPrefs::GetInt(PrefKeys::LevelNum);
  if (stored == 0) {
    PlayerPrefs::SetInt(PrefKeys::LevelNum, 1);
    stored = 1;
  }
  if (stored < 0) {
    Log::Warning("MainController: saved \"LevelNum\" = " + std::to_string(stored) + " is below 1; using 1");
    stored = 1;
  }
  level_ = stored;
}

// Levels 1 to 3 order one juice with cream 0, 1 and 2 in turn, and levels 4 to 8 order two juices.
// From level 9 a draw of 0 to 5 decides: 0, 1 or 2 gives two juices, 3, 4 or 5 gives three, an
// even chance.
void MainController::ChooseJuiceKindAndCream() {
  SingleJuice_Bool = DoubleJuice_Bool = TripleJuice_Bool = false;
  const int creams = Size(Ref_AllGlassCreams);
  if (level_ <= 3) {
    SingleJuice_Bool = true;
    refCream = level_ - 1;
  } else if (level_ <= 8) {
    DoubleJuice_Bool = true;
    refCream = Random::Range(0, creams);
  } else {
    if (Random::Range(0, 6) < 3) {
      DoubleJuice_Bool = true;
    } else {
      TripleJuice_Bool = true;
    }
    refCream = Random::Range(0, creams);
  }
}

void MainController::ResetLevelValues() {
  IngreBar_Val = 0;
  DecorBarVal = 0;
  GameOverVal = 0;
  juiceLayerCounter = 0;
  // Counts the decoys already dealt; a leftover 2 would end the loop in FruitButtonDeal::Deal
  // before it dealt one.
  Cou = 0;
  secondjuiceWorking = false;
  JuiceFull = false;
  StopGame = false;
  HandSpeed = 4.5f;
  AnimSpeed = 0.2f;
  SortVal = 6;
  CounterSort = 0;
}

// FirstTime turns from 0 to 1 with the grant, so later starts return at once and do not set the
// glass and decoration counts back to 3. The first four fruits, numbers 0 to 3, cover the
// single-juice levels, which order the fruit whose number is the level.
void MainController::GrantFirstRunUnlocks() {
  if (PlayerPrefs::GetInt(PrefKeys::FirstTime) != 0) return;
  PrefTransaction grant(PlayerPrefs::Current());  // the starter items and the flag land together
  for (int i = 0; i < 4 && i < Size(HandFruits); ++i) {
    if (HandFruits[static_cast<std::size_t>(i)]) NameKey::Unlock(NameKey::Of(*HandFruits[static_cast<std::size_t>(i)]));
  }
  PlayerPrefs::SetInt(PrefKeys::GlassPref, 3);
  PlayerPrefs::SetInt(PrefKeys::DecoItemPref, 3);
  PlayerPrefs::SetInt(PrefKeys::FirstTime, 1);
}

// Filters the per-fruit arrays down to the unlocked fruits and keeps the results aligned: with
// fruits 0, 2 and 3 unlocked, unlocked number 1 means fruit 2 in each list. BtnNum, juiceValues
// and btnFruit hold these unlocked numbers, not positions in HandFruits. A new per-fruit list must
// be cleared, measured and filled here together with the others.
void MainController::BuildUnlockedLists() {
  glassCount_ = SavedCount(PrefKeys::GlassPref, Size(GlassGrids));
  decoCount_ = SavedCount(PrefKeys::DecoItemPref, Size(DecoItemGrids));
  // The key is read again before each comparison: a count raised meanwhile shows at once.
  for (int i = 0; i < std::min(PlayerPrefs::GetInt(PrefKeys::GlassPref), Size(GlassGrids)); ++i) {
    if (GlassGrids[static_cast<std::size_t>(i)]) GlassGrids[static_cast<std::size_t>(i)]->SetActive(true);
  }
  for (int i = 0; i < std::min(PlayerPrefs::GetInt(PrefKeys::DecoItemPref), Size(DecoItemGrids)); ++i) {
    if (DecoItemGrids[static_cast<std::size_t>(i)]) DecoItemGrids[static_cast<std::size_t>(i)]->SetActive(true);
  }

  Unlock_All_GlassJuices.clear();
  Unlock_HandFruits.clear();
  Unlock_GlassFill_Val.clear();
  Unlock_juiceColors.clear();
  Unlock_BtnsSprites.clear();
  Unlock_AllLimitLineFruits.clear();
  UnlockAll_ReferGlassJuices.clear();
  UnlockAll_Mainmenu_All_ReferGlassJuices.clear();
  LockedImgs.clear();

  std::vector<Ref<GameObject>> noMenu;
  // Without a menu the empty stand-by list brings the shortest length to 0, so no fruit enters the
  // unlocked lists.
  std::vector<Ref<GameObject>>& menuJuices = _MainmenuObj ? _MainmenuObj->Mainmenu_All_ReferGlassJuices : noMenu;
  const int fruits = Size(HandFruits);
  const int shortest = std::min({fruits, Size(All_GlassJuices), Size(GlassFill_Val), Size(juiceColors),
                                 Size(BtnsSprites), Size(AllLimitLineFruits), Size(All_ReferGlassJuices),
                                 Size(SpinFruitImgs), Size(menuJuices)});
  if (shortest < fruits) {
    Log::Error("MainController: the per-fruit scene arrays are shorter than HandFruits; fruits from " +
               std::to_string(shortest) + " on are left out");
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(shortest); ++i) {
    const bool unlocked = HandFruits[i] && NameKey::IsUnlocked(NameKey::Of(*HandFruits[i]));
    // A null fruit counts as locked. Its spin picture goes to LockedImgs, and skipping the pushes
    // below as a group keeps the unlocked lists equally long.
    if (!unlocked) {
      LockedImgs.push_back(SpinFruitImgs[i]);
      continue;
    }
    Unlock_All_GlassJuices.push_back(All_GlassJuices[i]);
    Unlock_HandFruits.push_back(HandFruits[i]);
    Unlock_GlassFill_Val.push_back(GlassFill_Val[i]);
    Unlock_juiceColors.push_back(juiceColors[i]);
    Unlock_BtnsSprites.push_back(BtnsSprites[i]);
    Unlock_AllLimitLineFruits.push_back(AllLimitLineFruits[i]);
    UnlockAll_ReferGlassJuices.push_back(All_ReferGlassJuices[i]);
    UnlockAll_Mainmenu_All_ReferGlassJuices.push_back(menuJuices[i]);
  }
}

// Level 1 orders glass 1 with decoration 0, level 2 glass 2 with decoration 1. Later levels draw
// below the unlocked counts, the upper bound being excluded: with 3 glasses unlocked the result is
// 1 or 2.
void MainController::ChooseGlassAndDecoration() {
  if (level_ <= 2) {
    GlassNum = level_;
    DecoNum = level_ - 1;
  } else {
    GlassNum = Random::Range(1, glassCount_);  // glass 0 is never ordered
    DecoNum = Random::Range(0, decoCount_);
  }
}

// The place depends on the glass and the picture on the decoration, so one is still applied when
// the scene data lacks the other. The menu's copy of the order gets the same values.
void MainController::DressOrderDecoration() {
  Vector3* position = At(DecoPosi, GlassNum, "DecoPosi");
  const Sprite* picture = At(DecorItems, DecoNum, "DecorItems");
  Ref<SpriteRenderer> menuDeco = _MainmenuObj ? _MainmenuObj->Mainmenu_RefDecoFruit : Ref<SpriteRenderer>();
  for (const Ref<SpriteRenderer>& deco : {RefDecoFruit, menuDeco}) {
    if (!deco) continue;
    if (position) deco->transform().localPosition = *position;
    if (picture) deco->sprite = *picture;
  }
}

void MainController::ShowMachine() {
  const int machine = SavedIndex(PrefKeys::MachNum, Size(AllMachines));
  // Switched off as a group first, so that a machine left active in the scene does not stand
  // beside the chosen one.
  for (const Ref<GameObject>& m : AllMachines) {
    if (m) m->SetActive(false);
  }
  Show(AllMachines, machine, "AllMachines");
  if (machine != 3 && machine != 5) return;
  // The machine's own hand presses: the press hand keeps working, only its picture goes.
  if (_HandObj) {
    if (auto* r = _HandObj->gameObject().GetComponent<SpriteRenderer>()) r->set_enabled(false);
  }
  if (Hand4Machine) Hand4Machine->SetActive(machine == 3);
  if (Hand6Machine) Hand6Machine->SetActive(machine == 5);
}

void MainController::DressOrderGlassAndCream() {
  Show(Ref_AllGlassCreams, refCream, "Ref_AllGlassCreams");
  SetSprite(RefGlassMainImg, GlassFront, GlassNum, "GlassFront");
  SetSprite(RefGlassBack, GlassBack, GlassNum, "GlassBack");
  SetSprite(RefGlassMask, GlassMask, GlassNum, "GlassMask");
  // A SpriteMask clips by its own sprite, separate from the one its SpriteRenderer draws, so both
  // have to be given the picture of the same glass.
  auto setMask = [&](const Ref<SpriteRenderer>& maskRenderer) {
    if (!maskRenderer) return;
    if (auto* mask = maskRenderer->gameObject().GetComponent<SpriteMask>()) {
      if (Sprite* s = At(GlassMask, GlassNum, "GlassMask")) mask->sprite = *s;
    }
  };
  setMask(RefGlassMask);
  if (MainmenuObj* menu = _MainmenuObj.get()) {
    Show(menu->Mainmenu_Ref_AllGlassCreams, refCream, "Mainmenu_Ref_AllGlassCreams");
    SetSprite(menu->Mainmenu_RefGlassMainImg, GlassFront, GlassNum, "GlassFront");
    SetSprite(menu->Mainmenu_RefGlassBack, GlassBack, GlassNum, "GlassBack");
    SetSprite(menu->Mainmenu_RefGlassMask, GlassMask, GlassNum, "GlassMask");
    setMask(menu->Mainmenu_RefGlassMask);
  }
}

namespace {

// Where each layer of the order glass stands, by number of layers (1..3) and layer (bottom
// first), and whether that layer shows its top surface.
struct LayerSlot {
  Vector3 position;
  bool topSurface;
};
// Indexed as [layers - 1][layer]; slots a row does not list are zero-filled and not used. In a
// two-layer order, layer 0 stands at y -6.37 without its top surface and layer 1 at y -4.98 with
// it. The z values climb to 0 at the top layer.
constexpr LayerSlot kLayerSlots[3][3] = {
    {{{0, -4.989996f, 0}, true}},
    {{{0, -6.366153f, -0.01f}, false}, {{0, -4.984019f, 0}, true}},
    {{{0, -6.99f, -0.02f}, false}, {{0, -5.984019f, -0.01f}, false}, {{0, -4.73f, 0}, true}},
};

void PlaceBody(const Ref<GameObject>& body, const LayerSlot& slot) {
  GameObject* go = body.get();
  if (!go) return;
  go->SetActive(true);
  go->transform().localPosition = slot.position;
  // The first child is the top surface. It is set both ways, on or off, because the same body can
  // stand at the bottom of one order and on top of another.
  if (go->transform().childCount() > 0) go->transform().GetChild(0)->gameObject().SetActive(slot.topSurface);
}

}  // namespace

// Expects layers from 1 to 3 and layer from 0 to layers - 1, since both index fixed tables. The
// fruit is an unlocked number and goes through At, so a bad one is logged and its pictures stay
// unchanged.
void MainController::DressLayer(int layers, int layer, int fruit) {
  const LayerSlot& slot = kLayerSlots[layers - 1][layer];
  if (Ref<GameObject>* body = At(UnlockAll_ReferGlassJuices, fruit, "UnlockAll_ReferGlassJuices")) PlaceBody(*body, slot);
  if (Ref<GameObject>* body = At(UnlockAll_Mainmenu_All_ReferGlassJuices, fruit, "UnlockAll_Mainmenu_All_ReferGlassJuices")) {
    PlaceBody(*body, slot);
  }
  // Rows stand for orders of one, two and three layers; unlisted slots are null references, which
  // SetSprite skips.
  const Ref<SpriteRenderer> pictures[3][3] = {
      {SingleFruitImg}, {DoubFruitImg1, DoubFruitImg2}, {TripFruitImg1, TripFruitImg2, TripFruitImg3}};
  SetSprite(pictures[layers - 1][layer], Unlock_AllLimitLineFruits, fruit, "Unlock_AllLimitLineFruits");
}

// Fills the working list with as many different fruits as there are layers. Their numbers go to
// juiceValues in the same order, bottom layer first, and Fruitbtn_Click compares a press with its
// front. The working list and juiceLayerCounter must start empty and at 0, or the layers are
// placed wrongly.
void MainController::PickLayers(int layers, std::vector<Ref<GameObject>>& working, const Ref<GameObject>& limitLine) {
  if (limitLine) limitLine->SetActive(true);
  const int fruits = Size(Unlock_HandFruits);
  // Distinct fruits are drawn until there are enough; with too few unlocked fruits that
  // would never end, so the order is left short instead (a scene or save error).
  if (fruits < layers) {
    Log::Error("MainController: " + std::to_string(layers) + " layers need as many unlocked fruits, there are " +
               std::to_string(fruits) + "; the order is not drawn");
    return;
  }
  while (Size(working) < layers) {
    RandDoubleFruitNum = Random::Range(0, fruits);
    const Ref<GameObject>& fruit = Unlock_HandFruits[static_cast<std::size_t>(RandDoubleFruitNum)];
    // A repeated fruit is drawn again without using up a layer: draws of 2, 2, 0 for a double
    // order leave juiceValues as 2, 0, with fruit 2 at the bottom.
    if (std::find(working.begin(), working.end(), fruit) != working.end()) continue;
    juiceValues.push_back(RandDoubleFruitNum);
    working.push_back(fruit);
    DressLayer(layers, juiceLayerCounter, RandDoubleFruitNum);
    ++juiceLayerCounter;
  }
}

Routine MainController::StartJuicing() {
  if (SingleJuice_Bool) {
    RandFruitNum = level_;
    if (RandFruitNum >= Size(Unlock_HandFruits)) {
      Log::Error("MainController: level " + std::to_string(level_) + " orders unlocked fruit " +
                 std::to_string(level_) + ", but only " + std::to_string(Size(Unlock_HandFruits)) +
                 " are unlocked; ordering the last one");
      // The lower bound keeps the number at 0 instead of -1 when no fruit is unlocked; DressLayer
      // and Deal then log that 0 as out of range.
      RandFruitNum = std::max(0, Size(Unlock_HandFruits) - 1);
    }
    juiceValues.push_back(RandFruitNum);
    DressLayer(1, 0, RandFruitNum);
    if (SingleLimitLineObj) SingleLimitLineObj->SetActive(true);
  } else if (DoubleJuice_Bool) {
    PickLayers(2, Working_DoubleHandJuice, DoubleLimitLineObj);
  } else if (TripleJuice_Bool) {
    PickLayers(3, Working_TripleHandJuice, TripleLimitLineObj);
  }
  co_await WaitForSeconds(0.01f);

  const int buttons = Size(AllBtns);
  // Levels 1 and 2, the ones with guide hands, put the correct fruit on button 1 and button 2.
  // From level 3 on the position is drawn.
  randBtn = level_ <= 2 ? level_ : Random::Range(0, buttons);
  if (juiceValues.empty()) {
    Log::Error("MainController: the order has no fruit; the fruit buttons are not dealt");
    co_return;
  }
  FruitButtonDeal::Deal(*this, randBtn, juiceValues.front());
}

void MainController::Loopibration() {
  SpinnVib = true;
  StartCoroutine(waitVibra());
}

// Repeats by starting a new run of itself after each buzz instead of looping. SpinnVib is tested
// before each buzz, so clearing it ends the chain at the next run.
Routine MainController::waitVibra() {
  if (!SpinnVib) co_return;
  Vibration::Vibrate(9);
  co_await WaitForSeconds(0.00025f);
  StartCoroutine(waitVibra());
}

void MainController::RestartBtn() { SceneManager::LoadScene("JuiceMaking"); }

// Loads the pressed fruit as the layer to be worked. A wrong fruit is worked too; a match merely
// adds coins and progress. The front of juiceValues is read here but not removed, so the order
// does not advance on the press.
void MainController::Fruitbtn_Click() {
  GameObject* pressed = EventSystem::current().currentSelectedGameObject();
  BtnValueObj* value = pressed ? pressed->GetComponent<BtnValueObj>() : nullptr;
  // Scene errors: a press that cannot name a valid fruit, or that comes with no order left,
  // is logged and ignored rather than indexing past the lists.
  if (!value) {
    Log::Error("MainController: Fruitbtn_Click without a pressed fruit button");
    return;
  }
  if (juiceValues.empty()) {
    Log::Error("MainController: fruit button pressed while the order has no fruit left; ignored");
    return;
  }
  // Both lists are indexed with this number below, so it is checked against the two sizes.
  if (value->BtnNum < 0 || value->BtnNum >= Size(Unlock_HandFruits) || value->BtnNum >= Size(Unlock_All_GlassJuices)) {
    Log::Error("MainController: fruit button " + pressed->name + " stands for fruit " + std::to_string(value->BtnNum) +
               ", outside the " + std::to_string(Size(Unlock_HandFruits)) + " unlocked fruits; ignored");
    return;
  }

  GuideHands::HideAll();                   // 1
  GuideHands::AskAhead(GuideHands::GlassBar);  // shown once the juice is in, seconds from now
  HandObj::IndiBool = true;                // 2
  if (DownBtns) {  // 3
    // A press during the bar's slide-in must not let the slide bring it back mid-layer.
    Tweens::Kill(*DownBtns);
    DownBtns->set_anchoredPosition({0, -303});
  }
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) {  // 4
    if (sm->juicerMachine) sm->juicerMachine->Play();
    sm->PlayRandomClick();
  }
  btnFruit = value->BtnNum;  // 5
  GameObject* fruit = Unlock_HandFruits[static_cast<std::size_t>(btnFruit)].get();
  GameObject* juice = Unlock_All_GlassJuices[static_cast<std::size_t>(btnFruit)].get();
  if (fruit) {
    // Read while the fruit is being loaded, before the cutting shortens it. If the fruit or its
    // renderer is missing, the height of the previous one stays.
    if (auto* r = fruit->GetComponent<SpriteRenderer>()) FruitYval = r->drawnSize().y;
  }

  const bool match = btnFruit == juiceValues.front();  // 6
  if (match) {
    if (CoinsCheck* wallet = CoinsCheck::_instance.get()) {
      wallet->CoinsAdd(10);
    } else {
      Log::Warning("MainController: no coin wallet in the scene; 10 coins not paid");
    }
    CoinCount += 10;
  }
  auto showTop = [&] {
    if (juice && juice->transform().childCount() > 0) juice->transform().GetChild(0)->gameObject().SetActive(true);
  };
  if (SingleJuice_Bool) {
    // A match adds one layer's share of the bar: 1 for a single juice, 0.5 for a double, 0.333 for
    // a triple. Three matches in a triple therefore end at 0.999, not at exactly 1.
    if (match) IngreBar_Val = 1;
    if (fruit) fruit->SetActive(true);
    FruitWork = fruit;
    if (juice) juice->SetActive(true);
  } else if (DoubleJuice_Bool) {
    if (match) IngreBar_Val += 0.5f;
    FruitWork = fruit;
    if (fruit) fruit->SetActive(true);
    if (juice) juice->SetActive(true);
    showTop();
  } else if (TripleJuice_Bool) {
    if (match) IngreBar_Val += 0.333f;
    FruitWork = fruit;
    if (fruit) fruit->SetActive(true);
    // Unlike in a double, the juice body itself is not switched on in this branch: the layer block
    // further down does it for the first layer.
    showTop();
  }
  if (const Color* colour = At(Unlock_juiceColors, btnFruit, "Unlock_juiceColors")) {
    for (const Ref<ParticleSystem>& p : {JuicePar, GlassPar}) {
      if (p) p->startColor = *colour;
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(3, FruitPar.size()); ++i) {
      if (FruitPar[i]) FruitPar[i]->startColor = *colour;
    }
  }
  if (DoubleJuice_Bool || TripleJuice_Bool) {
    // The flag is false from the start of the level, so the first layer shows its juice here. Once
    // it is set, the hand-over to the next layer goes through the cutter.
    if (secondjuiceWorking) {
      if (_CutterCOl) _CutterCOl->BtnClickDoubleJuice();
    } else if (juice) {
      juice->SetActive(true);
    }
  }
  // Opens the press: HandObj drives the hand down while this and CompBool are true and StopGame is
  // false.
  StartWorkingBool = true;  // 7

  // 8: earlier layers draw in front of later ones.
  SortedFruit.clear();
  if (juice) {
    for (SpriteRenderer* r : juice->GetComponentsInChildren<SpriteRenderer>()) SortedFruit.emplace_back(r);
  }
  // SortVal starts at 6, so the first layer is raised by 6 and the second by 3. The third is left
  // as it is, which gives a triple the offsets 6, 3 and 0.
  ++CounterSort;
  if (CounterSort == 1 || CounterSort == 2) {
    for (const Ref<SpriteRenderer>& r : SortedFruit) {
      if (r) r->sortingOrder += SortVal;
    }
    SortVal -= 3;
  }
}

// ---- The glass phase: glass, decoration and cream choices, the cream pour, the hand-over ----

namespace {

constexpr float kBarShownY = 234;    // a choice bar's anchored y once it has slid in
constexpr float kBarHiddenY = -303;  // below the screen
constexpr float kConeShownY = 3.47f;

void StartScroller(const Ref<ScrollingUi>& scroller) {
  if (scroller) scroller->set_enabled(true);
}

// Slides a choice bar in; when it has arrived its strip starts scrolling.
void SlideBarIn(const Ref<RectTransform>& bar, float delay, Ref<ScrollingUi> scroller) {
  if (!bar) return;
  // The callback runs after this function has returned, so it keeps its own copy of the scroller
  // reference.
  Tweens::AnchorPosY(*bar, kBarShownY, 0.3f).SetDelay(delay).SetEase(Ease::OutBack).OnComplete([scroller] {
    StartScroller(scroller);
  });
}

}  // namespace

// Shared by the glass, decoration and cream clicks: three matches bring DecorBarVal to 0.999 and
// pay 30 coins. CoinCount grows even without a wallet, so it tells what was earned and not what
// was paid out.
void MainController::ScoreChoice(bool match) {
  if (!match) return;
  DecorBarVal += 0.333f;
  if (CoinsCheck* wallet = CoinsCheck::_instance.get()) {
    wallet->CoinsAdd(10);
  } else {
    Log::Warning("MainController: no coin wallet in the scene; 10 coins not paid");
  }
  CoinCount += 10;
}

void MainController::GlassBtn_Click(int i) {
  // Checked against the four lists before anything changes, so a bad index cannot leave the glass
  // half dressed, and the decoration step can look up its place by selectedGlass.
  if (i < 0 || i >= Size(GlassFront) || i >= Size(GlassBack) || i >= Size(GlassMask) || i >= Size(DecoPosi)) {
    Log::Error("MainController: glass button " + std::to_string(i) + " has no glass pictures or decoration place; ignored");
    return;
  }
  GuideHands::HideAll();  // 1
  // With this false HandObj ignores presses, so touches during the glass phase no longer move the
  // hand.
  CompBool = false;
  SetSprite(MainGlassMainImg, GlassFront, i, "GlassFront");  // 2
  SetSprite(MainGlassBack, GlassBack, i, "GlassBack");
  SetSprite(MainGlassMask, GlassMask, i, "GlassMask");
  if (MainGlassMask) {
    if (auto* mask = MainGlassMask->gameObject().GetComponent<SpriteMask>()) mask->sprite = GlassMask[static_cast<std::size_t>(i)];
  }
  // Hiding the grid at once keeps a second glass from being chosen, which could score again.
  if (GlassBtnGrid) GlassBtnGrid->gameObject().SetActive(false);  // 3
  GuideHands::ShowStep(GuideHands::DecorationBar);                // 4
  SlideBarIn(DecorItemGrid, 0.5f, DecorContainer);                // 5
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayRandomParSound();  // 6
  selectedGlass = i;  // 7
  ScoreChoice(i == GlassNum);
}

void MainController::GlassDecorBtn_Click(int i) {
  if (i < 0 || i >= Size(DecorItems)) {
    Log::Error("MainController: decoration button " + std::to_string(i) + " has no picture; ignored");
    return;
  }
  GuideHands::HideAll();  // 1
  if (SpriteRenderer* deco = GlassDecorItem.get()) {
    // The glass chosen picks the place; it was checked against DecoPosi when it was chosen.
    const Vector3 place = At(DecoPosi, selectedGlass, "DecoPosi") ? DecoPosi[static_cast<std::size_t>(selectedGlass)]
                                                                   : deco->transform().localPosition;
    Transform& t = deco->transform();
    t.localPosition = {place.x, place.y + 5, 0};  // 2: it drops in from above the glass
    deco->gameObject().SetActive(true);
    Tweens::LocalRotate(t, 0, 0.25f).SetDelay(0.2f);   // 3
    // The landing place belongs to the chosen glass, so GlassBtn_Click has to set selectedGlass
    // before this step.
    Tweens::LocalJump(t, place, 2.5f, 1, 0.35f);       // 4
    deco->sprite = DecorItems[static_cast<std::size_t>(i)];  // 5
  }
  if (RectTransform* bar = DecorItemGrid.get()) {  // 6
    Tweens::AnchorPosY(*bar, kBarHiddenY, 0.3f).SetEase(Ease::InBack);
    bar->gameObject().SetActive(false);
  }
  GuideHands::ShowStep(GuideHands::CreamBar);  // 7
  if (ConeMachine) {                           // 8
    Tweens::LocalMoveY(ConeMachine->transform(), kConeShownY, 0.3f).SetDelay(0.55f).SetEase(Ease::OutBack);
  }
  SlideBarIn(CreamItemGrid, 0.6f, creamCont);  // 9
  ScoreChoice(i == DecoNum);                   // 10
  // Single-juice orders, which are levels 1 to 3, pass this point without an ad request.
  if (DoubleJuice_Bool || TripleJuice_Bool) {  // 11
    if (AdsCallerMid) {
      AdsCallerMid->AdCalManual();
    } else {
      Log::Warning("MainController: no interstitial caller in the scene; no ad requested at the decoration");
    }
  }
}

void MainController::CreamDecoBtn_Click(int i) {
  // CreamWork indexes both lists directly with the chosen number, so the range test here has to
  // cover the two of them.
  if (i < 0 || i >= Size(AllGlassCreams) || i >= Size(CreamColor)) {
    Log::Error("MainController: cream button " + std::to_string(i) + " has no cream or colour; ignored");
    return;
  }
  GuideHands::HideAll();  // 1
  if (RectTransform* bar = CreamItemGrid.get()) {  // 2
    // A choice during the slide-in must not let the slide bring the bar back for a second pour.
    Tweens::Kill(*bar);
    bar->set_anchoredPosition({0, kBarHiddenY});
  }
  // Must be set before the routine starts, because CreamWork reads it once at its beginning.
  selectedCream = i;  // 3
  StartCoroutine(CreamWork());
  ScoreChoice(i == refCream);  // 4
}

// Plays the pour as a chain of timed steps and then moves the glass into the completion panel. The
// waits add up to about 4.5 seconds: 0.33, 1, 0.3, 0.15, 1.9, 0.3, 0.4 and 0.1. They are matched
// to the tweens started before them, so changing a tween's length means checking the waits that
// follow it.
Routine MainController::CreamWork() {
  // Looked up at each use instead of being held across the waits; gives null when the manager or
  // its sound is missing.
  auto icecream = [] {
    SoundManagerObj* sm = SoundManagerObj::instance.get();
    return sm ? sm->IcecreamSound.get() : nullptr;
  };
  // Copied once, so the colour and the topping stay a pair even if selectedCream changes during
  // the waits.
  const std::size_t cream = static_cast<std::size_t>(selectedCream);
  // The completion panel opens when the cream is on: its pictures are made meanwhile.
  if (LevelCompObj) Engine::Current().assets().MakeAheadUnder(*LevelCompObj);

  co_await WaitForSeconds(0.33f);  // 0

  if (AudioSource* a = icecream()) a->Play();  // 1
  if (ConeMachine) Tweens::LocalMoveY(ConeMachine->transform(), 0.4f, 1);
  co_await WaitForSeconds(1);

  if (CreamPar) {  // 2
    CreamPar->SetActive(true);
    if (auto* p = CreamPar->GetComponent<ParticleSystem>()) p->startColor = CreamColor[cream];
  }
  Loopibration();
  co_await WaitForSeconds(0.3f);

  if (GameObject* topping = AllGlassCreams[cream].get()) {  // 3
    topping->SetActive(true);
    Transform& t = topping->transform();
    // Scaling takes 1.5 s and sinking 1.6 s, and both fit in the 2.05 s of waits that follow,
    // before the glass slides away.
    Tweens::Scale(t, 0.6842397f, 1.5f);
    Tweens::LocalMoveY(t, t.localPosition.y - 0.75f, 1.6f).SetEase(Ease::OutBack);
  }
  co_await WaitForSeconds(0.15f);

  if (ConeMachine) Tweens::LocalMoveY(ConeMachine->transform(), 1.8f, 2.2f);  // 4
  co_await WaitForSeconds(1.9f);

  stopVib();  // 5
  if (ConeMachine) Tweens::LocalMoveY(ConeMachine->transform(), 10, 0.5f).SetEase(Ease::OutBack);
  if (CreamPar) CreamPar->SetActive(false);
  SpArr.clear();
  if (glassMain) {
    for (SpriteRenderer* r : glassMain->GetComponentsInChildren<SpriteRenderer>()) SpArr.emplace_back(r);
  }
  co_await WaitForSeconds(0.3f);

  if (AudioSource* a = icecream()) a->Stop();  // 6
  if (glassMain) Tweens::LocalMoveX(glassMain->transform(), 15, 0.4f);
  co_await WaitForSeconds(0.4f);

  for (const Ref<SpriteRenderer>& r : SpArr) {  // 7
    // The list was gathered two waits earlier, so entries are tested again before use.
    if (!r) continue;
    // Adding the same 200 throughout lifts the glass while keeping its sprites in order among
    // themselves: 6 and 3 become 206 and 203.
    r->sortingLayerName = "UISort";
    r->sortingOrder += 200;
  }
  if (glassMain) {
    // The glass's masks clip by sorting range: the range moves with the sprites it clips.
    for (SpriteMask* mask : glassMain->GetComponentsInChildren<SpriteMask>()) {
      // A mask without a custom range does not use the layer and order fields below, so there is
      // nothing to move.
      if (!mask->isCustomRangeActive) continue;
      mask->backSortingLayerName = mask->frontSortingLayerName = "UISort";
      mask->backSortingOrder += 200;
      mask->frontSortingOrder += 200;
    }
    if (GlassPlace) {
      glassMain->transform().SetParent(&GlassPlace->transform());
    } else {
      Log::Error("MainController: no GlassPlace in the completion panel; the glass stays where it is");
    }
  }
  co_await WaitForSeconds(0.1f);

  if (glassMain && GlassPlace) {  // 8
    // Ends tweens still running on the glass, such as the slide to x 15, so they cannot overwrite
    // the position PlaceGlass gives it.
    Tweens::Kill(glassMain->transform());
    // Inside this class the plain name LevelCompObj means the panel member, so the prefix is
    // needed to reach the class of the same name.
    fp::LevelCompObj::PlaceGlass(glassMain->transform());
  }
  if (LevelCompObj) LevelCompObj->SetActive(true);
  // Comes after the glass has been moved under GlassPlace, so switching off the play objects does
  // not take the glass with them.
  if (gamePlayObj) gamePlayObj->SetActive(false);
}

}  // namespace fp
