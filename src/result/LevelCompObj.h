#pragma once
// LevelCompObj: the level-completion panel. When the panel first becomes active it runs one
// routine: confetti, the customer who ordered, the caption "Level <n>", the ingredient,
// decoration and skill bars, one to three stars at 50 coins each, the customer's happy or mad
// departure, the "Complete" report of the level, then NextBtnClick. About 4.55 s plus 0.27 s
// a star. It reads the level's scores from MainController::_Instance.
//
//   NextBtnClick()   "LevelNum" + 1, shows the reward screen (LevelCal), hides this panel
//   PlaceGlass(t)    the finished glass's pose in GlassPlace (also used by the hand-over)
#include <vector>

#include "level/CharacterChanger.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fp {

class LevelCompObj : public MonoBehaviour {
 public:
  Ref<Image> IngreBar;   // filled: how right the fruits were
  Ref<Image> DecorBar;   // filled: how right glass, decoration and cream were
  Ref<Image> Skillbar;   // filled
  std::vector<Ref<GameObject>> Stars;  // shown one by one, scaled up to 1; at least three
  Ref<GameObject> LevelCal;            // the reward screen, shown at the end
  Ref<CharacterChanger> _CharacterChanger;  // the customer figure on the panel
  Ref<Transform> GlassPlace;           // holds the finished glass as its first child
  int starCount = 0;
  Ref<Animator> Customer;              // bools "HappyDepart" and "MadDepart"
  Ref<Text> LevelTxt;

  // The finished glass's pose in its slot: the values the cream routine hands it over with.
  static constexpr Vector3 kGlassPosition{-116, -128, 0};
  static constexpr float kGlassScale = 28.70576f;
  static constexpr float kGlassRotationZ = -10.282f;
  static void PlaceGlass(Transform& glass);

  void Start() override;
  void NextBtnClick();
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&LevelCompObj::IngreBar, &LevelCompObj::DecorBar, &LevelCompObj::Skillbar,
                        &LevelCompObj::Stars, &LevelCompObj::LevelCal, &LevelCompObj::_CharacterChanger,
                        &LevelCompObj::GlassPlace, &LevelCompObj::Customer, &LevelCompObj::LevelTxt>();
  }
  std::string TypeName() const override { return "LevelCompObj"; }

 private:
  Routine Completion();
  void PlaceGlassInSlot();
};

}  // namespace fp
