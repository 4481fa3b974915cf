#pragma once
// MainmenuObj: the main-menu overlay of the gameplay scene. It shows the customer who orders,
// the order bubble (a second order glass that the level set-up dresses like the gameplay one),
// the chosen machine, the menu buttons and tap-to-start; tapping start hands over to play.
//
//   Start              draws the customer (0 to 14) into GameManager and dresses the figure;
//                      shows the display machine of "MachNum"; starts StartWorking; plays one
//                      ambience of BgSounds; advances the pop-up rotation ("RandPop" 1..4,
//                      rate-us on 4 unless "RatePref" is 1); hides the banner
//   StartWorking       0.6 s: the order marker and its sound; 2 s more: tap-to-start and the
//                      menu buttons appear
//   TapToStart_Click   slides the menu out, flies the machine away and runs BtnsWork, the
//                      1.45 s hand-over that brings in the play screen and ends the menu
#include <vector>

#include "level/CharacterChanger.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SpriteRenderer.h"

namespace fp {

class MainmenuObj : public MonoBehaviour {
 public:
  // The hand-over's figures: where the machine and the order glass go, and when.
  static constexpr float kHideSlideX = 314, kHideSlideTime = 0.2f;
  static constexpr Vector3 kMachineJumpTo{0, 588, 0};
  static constexpr float kMachineJumpPower = 1.1f, kMachineJumpTime = 0.4f;
  static constexpr float kMachineFirstScale = 70.86133f, kMachineFirstScaleTime = 0.15f;
  static constexpr float kMachineSecondScale = 41.5332f, kMachineSecondScaleTime = 0.2f;
  static constexpr Vector3 kRefGlassStart{-118.5f, -99, 0};
  static constexpr float kRefGlassPlayY = -123.1f, kRefGlassTime = 0.3f;
  static constexpr Vector3 kMachineAway{1000, 588, 0};
  static constexpr float kMachineAwayTime = 0.4f;
  static constexpr float kDownBtnsPlayY = 130, kDownBtnsTime = 0.2f;

  std::vector<Ref<GameObject>> AllMainmenu_Machines;  // display machine per machine number
  Ref<CharacterChanger> _CharacterChanger;             // the customer figure
  std::vector<Ref<GameObject>> Items_To_Show;          // play objects switched on at hand-over
  std::vector<Ref<RectTransform>> Items_To_Hide;       // slid out at tap-to-start (at least 3)
  Ref<SpriteRenderer> Mainmenu_RefGlassMainImg;        // front of the bubble's glass
  Ref<SpriteRenderer> Mainmenu_RefGlassBack;
  Ref<SpriteRenderer> Mainmenu_RefGlassMask;           // its object also carries the SpriteMask
  std::vector<Ref<GameObject>> Mainmenu_All_ReferGlassJuices;  // juice body per fruit
  Ref<SpriteRenderer> Mainmenu_RefDecoFruit;
  std::vector<Ref<GameObject>> Mainmenu_Ref_AllGlassCreams;    // topping per cream
  Ref<GameObject> TapToStart;
  Ref<GameObject> BtnPanel;   // the menu buttons
  Ref<GameObject> RefGlass;   // the play screen's order glass group
  Ref<RectTransform> DownBtns;
  Ref<AudioSource> OrderSound;
  Ref<GameObject> Dot;        // order marker, shown with OrderSound
  Ref<GameObject> BgBtn;      // the background button, shown at hand-over
  std::vector<Ref<AudioSource>> BgSounds;
  Ref<GameObject> _mainUIPanel;  // the dim backdrop behind pop-ups
  Ref<GameObject> RateUsPanel;

  void Start() override;
  void TapToStart_Click();
  Routine StartWorking();
  Routine BtnsWork();

  std::span<const RefField> RefFields() const override {
    return RefFieldList<&MainmenuObj::AllMainmenu_Machines, &MainmenuObj::_CharacterChanger, &MainmenuObj::Items_To_Show,
                        &MainmenuObj::Items_To_Hide, &MainmenuObj::Mainmenu_RefGlassMainImg,
                        &MainmenuObj::Mainmenu_RefGlassBack, &MainmenuObj::Mainmenu_RefGlassMask,
                        &MainmenuObj::Mainmenu_All_ReferGlassJuices, &MainmenuObj::Mainmenu_RefDecoFruit,
                        &MainmenuObj::Mainmenu_Ref_AllGlassCreams, &MainmenuObj::TapToStart, &MainmenuObj::BtnPanel,
                        &MainmenuObj::RefGlass, &MainmenuObj::DownBtns, &MainmenuObj::OrderSound, &MainmenuObj::Dot,
                        &MainmenuObj::BgBtn, &MainmenuObj::BgSounds, &MainmenuObj::_mainUIPanel, &MainmenuObj::RateUsPanel>();
  }
  std::string TypeName() const override { return "MainmenuObj"; }

 private:
  GameObject* ShownMachine();
  void AdvancePopupRotation();
  int machine_ = 0;
};

}  // namespace fp
