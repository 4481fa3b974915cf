#pragma once
// MainController: the controller of the gameplay scene ("JuiceMaking"), one per scene load,
// published through _Instance when it is created. Its fields are the shared state of a level:
// the order, the phase flags, the scores and the scene references that the press, the
// choice bars, the completion panel and the menu panels read and write.
//
//   Awake   publishes _Instance and switches multi-touch off (a second finger is ignored)
//   Start   sets the level up from the saved progress: first-run unlocks, level number,
//           juice kind and cream, unlocked-fruit lists, glass and decoration of the order,
//           machine and hand skin, the order glass and the menu's order bubble; then starts
//           the juice-order routine and reports "Level <n>" "Start"
// Saved indices out of range (a hand-edited or newer save) are clamped into what the scene
// holds with a logged warning; the stored values are left as they are.
#include <string>
#include <vector>

#include "ads/AdsCallerMid.h"
#include "level/CutterCOl.h"
#include "level/ScrollingUi.h"
#include "menu/MainmenuObj.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"

namespace fp {

class MainController : public MonoBehaviour {
 public:
  static inline Ref<MainController> _Instance;

  // Juice kind and phase flags.
  bool SingleJuice_Bool = false, DoubleJuice_Bool = false, TripleJuice_Bool = false;
  bool SpinnVib = false;
  float HandSpeed = 4.5f;
  bool StartWorkingBool = false;
  bool secondjuiceWorking = false;
  bool JuiceFull = false;
  bool StopGame = false;
  bool CompBool = false;
  int GameOverVal = 0;

  // The machine and the press.
  Ref<Transform> _HandObj;
  std::vector<Ref<ParticleSystem>> FruitPar;
  Ref<ParticleSystem> MainFruitPar;
  Ref<CutterCOl> _CutterCOl;
  std::vector<Ref<GameObject>> AllMachines;
  Ref<GameObject> Cutterblade;
  Ref<GameObject> Hand4Machine, Hand6Machine;
  Ref<ParticleSystem> JuicePar, GlassPar;
  Ref<GameObject> FruitWork;
  float FruitYval = 0;
  float AnimSpeed = 0.2f;
  std::vector<Sprite> HandSps1, HandSps2;

  // Per-fruit data, fruit-index order.
  std::vector<Ref<GameObject>> HandFruits;  // each object's name is the fruit's name key
  std::vector<Ref<GameObject>> All_GlassJuices;
  std::vector<float> GlassFill_Val;
  std::vector<Color> juiceColors;
  std::vector<Sprite> BtnsSprites;
  std::vector<Sprite> AllLimitLineFruits;
  std::vector<Ref<GameObject>> All_ReferGlassJuices;
  std::vector<Sprite> SpinFruitImgs;

  // Unlocked-fruit lists, built at scene start in fruit-index order.
  std::vector<Sprite> Unlock_AllLimitLineFruits;
  std::vector<Ref<GameObject>> Unlock_All_GlassJuices;
  std::vector<Ref<GameObject>> Unlock_HandFruits;
  std::vector<float> Unlock_GlassFill_Val;
  std::vector<Color> Unlock_juiceColors;
  std::vector<Sprite> Unlock_BtnsSprites;
  std::vector<Ref<GameObject>> UnlockAll_ReferGlassJuices;
  std::vector<Ref<GameObject>> UnlockAll_Mainmenu_All_ReferGlassJuices;
  std::vector<Sprite> LockedImgs;

  // The order and the choice bars.
  Ref<RectTransform> DownBtns;
  Ref<RectTransform> GlassBtnGrid, DecorItemGrid, CreamItemGrid;
  std::vector<Sprite> GlassFront, GlassBack, GlassMask;
  Ref<SpriteRenderer> MainGlassMainImg, MainGlassBack, MainGlassMask;
  std::vector<Sprite> DecorItems;
  Ref<SpriteRenderer> GlassDecorItem;
  std::vector<Vector3> DecoPosi;
  std::vector<Ref<GameObject>> GlassGrids, DecoItemGrids;
  Ref<GameObject> SingleLimitLineObj;
  Ref<SpriteRenderer> SingleFruitImg;
  int RandFruitNum = 0, RandDoubleFruitNum = 0;
  std::vector<Ref<GameObject>> Working_DoubleHandJuice;
  std::vector<Ref<SpriteRenderer>> SortedFruit;
  Ref<GameObject> DoubleLimitLineObj;
  Ref<SpriteRenderer> DoubFruitImg1, DoubFruitImg2;
  std::vector<Ref<GameObject>> Working_TripleHandJuice;
  int juiceLayerCounter = 0;
  Ref<GameObject> TripleLimitLineObj;
  Ref<SpriteRenderer> TripFruitImg1, TripFruitImg2, TripFruitImg3;
  Ref<SpriteRenderer> RefGlassMainImg, RefGlassBack, RefGlassMask;
  std::vector<int> juiceValues;
  std::vector<Ref<GameObject>> AllBtns;  // three fruit buttons, each with a BtnValueObj
  Ref<SpriteRenderer> RefDecoFruit;
  int randBtn = 0, randBtn2 = 0, randVal = 0, Cou = 0;
  int btnFruit = 0;
  std::vector<int> RandBtnL;
  int SortVal = 6, CounterSort = 0;
  int GlassNum = 0, DecoNum = 0;
  Ref<GameObject> ConeMachine;
  std::vector<Ref<GameObject>> AllGlassCreams, Ref_AllGlassCreams;
  int refCream = 0;
  Ref<GameObject> CreamPar;
  std::vector<Color> CreamColor;

  // Scores, hand-over and menu links.
  float IngreBar_Val = 0;
  float DecorBarVal = 0;
  Ref<MainmenuObj> _MainmenuObj;
  Ref<GameObject> LevelCompObj;
  Ref<GameObject> glassMain, gamePlayObj, GlassPlace;
  Ref<ScrollingUi> GlassContainer, DecorContainer, creamCont;
  int CoinCount = 0;
  Ref<fp::AdsCallerMid> AdsCallerMid;
  int selectedGlass = 0, selectedCream = 0;
  std::vector<Ref<SpriteRenderer>> SpArr;

  void Awake() override;
  void Start() override;

  // The juice-order routine, started at the end of the set-up: picks each layer's fruit,
  // dresses the order glass, the menu bubble and the limit line, then deals the buttons.
  Routine StartJuicing();

  // The gameplay vibration loop: a 9 ms pulse about once a frame from Loopibration until
  // stopVib (the pulses respect the vibration setting; the loop runs regardless).
  void Loopibration();
  Routine waitVibra();
  void stopVib() { SpinnVib = false; }

  // A fruit button was pressed (the pressed button is the event system's selected object):
  // scores the fruit against the order, loads it into the machine and colours the juice.
  void Fruitbtn_Click();
  // Reloads the level scene.
  void RestartBtn();

  // The glass phase, after the juice-full transition has brought in the glass bar. Each
  // button action gets the pressed button's own number from its binding; each choice hides
  // the guide hands, scores a match with the order (+0.333 and 10 coins) and brings in the
  // next bar: glass, then decoration (with an interstitial request on two- and three-layer
  // orders), then cream, which starts the cream pour.
  void GlassBtn_Click(int i);
  void GlassDecorBtn_Click(int i);
  void CreamDecoBtn_Click(int i);
  // The cream pour, 4.48 s of waits; at its end the finished glass moves under GlassPlace on
  // the "UISort" layer, the completion panel shows and the gameplay hides.
  Routine CreamWork();

  // The level number in use after the set-up (the saved "LevelNum", at least 1).
  int level() const { return level_; }

  std::span<const RefField> RefFields() const override {
    return RefFieldList<&MainController::_HandObj, &MainController::FruitPar, &MainController::MainFruitPar,
                        &MainController::_CutterCOl, &MainController::AllMachines,
                        &MainController::Cutterblade, &MainController::Hand4Machine,
                        &MainController::Hand6Machine, &MainController::JuicePar,
                        &MainController::GlassPar, &MainController::FruitWork, &MainController::HandFruits,
                        &MainController::All_GlassJuices, &MainController::All_ReferGlassJuices,
                        &MainController::Unlock_All_GlassJuices, &MainController::Unlock_HandFruits,
                        &MainController::UnlockAll_ReferGlassJuices,
                        &MainController::UnlockAll_Mainmenu_All_ReferGlassJuices,
                        &MainController::DownBtns, &MainController::GlassBtnGrid,
                        &MainController::DecorItemGrid, &MainController::CreamItemGrid,
                        &MainController::MainGlassMainImg, &MainController::MainGlassBack,
                        &MainController::MainGlassMask, &MainController::GlassDecorItem,
                        &MainController::GlassGrids, &MainController::DecoItemGrids,
                        &MainController::SingleLimitLineObj, &MainController::SingleFruitImg,
                        &MainController::Working_DoubleHandJuice, &MainController::SortedFruit,
                        &MainController::DoubleLimitLineObj, &MainController::DoubFruitImg1,
                        &MainController::DoubFruitImg2, &MainController::Working_TripleHandJuice,
                        &MainController::TripleLimitLineObj, &MainController::TripFruitImg1,
                        &MainController::TripFruitImg2, &MainController::TripFruitImg3,
                        &MainController::RefGlassMainImg, &MainController::RefGlassBack,
                        &MainController::RefGlassMask, &MainController::AllBtns,
                        &MainController::RefDecoFruit, &MainController::ConeMachine,
                        &MainController::AllGlassCreams, &MainController::Ref_AllGlassCreams,
                        &MainController::CreamPar, &MainController::_MainmenuObj,
                        &MainController::LevelCompObj, &MainController::glassMain,
                        &MainController::gamePlayObj, &MainController::GlassPlace,
                        &MainController::GlassContainer, &MainController::DecorContainer,
                        &MainController::creamCont, &MainController::AdsCallerMid,
                        &MainController::SpArr>();
  }
  std::string TypeName() const override { return "MainController"; }

 private:
  // A glass, decoration or cream choice that matches the order: +0.333 and 10 coins.
  void ScoreChoice(bool match);
  void ChooseHandSkin();
  void ReadLevel();
  void ChooseJuiceKindAndCream();
  void ResetLevelValues();
  void GrantFirstRunUnlocks();
  void BuildUnlockedLists();
  void ChooseGlassAndDecoration();
  void DressOrderDecoration();
  void ShowMachine();
  void DressOrderGlassAndCream();
  void PickLayers(int layers, std::vector<Ref<GameObject>>& working, const Ref<GameObject>& limitLine);
  void DressLayer(int layers, int layer, int fruit);
  int level_ = 1;
  int glassCount_ = 0;  // "GlassPref", clamped to the glass buttons
  int decoCount_ = 0;   // "DecoItemPref", clamped to the decoration buttons
};

}  // namespace fp
