#pragma once
// CustomizePop: the customize panel: the press hand and the juicer machine chosen for the
// level, and a 300-coin random pick among the still-locked hands or machines. Choices reach
// the level controller at once. It slides in when enabled and out on its close button.
//
//   OnEnable        (also at the end of every pick) slides in, marks the chosen hand and
//                   machine, unlocks hands 0-2 and machine 0 for good, opens every unlocked
//                   item, rebuilds the locked lists and enables each random button while its
//                   list has items and 300 coins are there
//   HandsClick(i)   stores "HandPref" i and dresses the press hand and both machine hands
//   MachClick(i)    stores "MachNum" i, shows that machine here, on the menu and in the level;
//                   machines 3 and 5 carry their own hand instead of the plain one
//   HandsRandClick / MachRandClick   a random pick: the locked items flash in turn for about
//                   0.6 s worth of frames, then one is unlocked (the only one at once, without
//                   flashing); it is not chosen
//
// The two picks share their progress, so one runs at a time: both random buttons are off
// while a pick runs. The 300 coins are paid when the pick unlocks its item, in the same
// preference transaction, and a pick cut short by the panel closing unlocks the item it had
// reached, so coins are never paid without an item.
#include <string>
#include <vector>

#include "menu/MainmenuObj.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefFields.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"

namespace fp {

class CustomizePop : public MonoBehaviour {
 public:
  static constexpr int kPrice = 300;
  static constexpr int kFreeHands = 3;

  Ref<GameObject> _MainPanel;  // the dim backdrop
  std::vector<Ref<GameObject>> HandLocks;  // per hand; each the child of its item button
  std::vector<Ref<GameObject>> MachLocks;  // per machine
  float waitVal = 0;
  int RandVal = 0;
  std::vector<Ref<GameObject>> LockHands;
  std::vector<Ref<GameObject>> LockMach;
  Ref<MainmenuObj> _MainmenuObj;
  Ref<Button> MachRandBtn;
  Ref<Button> HandRandBtn;
  Ref<GameObject> CrossBtn;

  void OnEnable() override;
  void OnDisable() override;
  void HandsClick(int i);
  void MachClick(int i);
  void HandsRandClick();
  void MachRandClick();
  void CrossClick();

  // True while a random pick runs.
  bool picking() const { return picking_; }

  std::span<const MessageEntry> Messages() const override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&CustomizePop::_MainPanel, &CustomizePop::HandLocks, &CustomizePop::MachLocks,
                        &CustomizePop::LockHands, &CustomizePop::LockMach, &CustomizePop::_MainmenuObj,
                        &CustomizePop::MachRandBtn, &CustomizePop::HandRandBtn, &CustomizePop::CrossBtn,
                        &CustomizePop::pickResult_>();
  }
  std::string TypeName() const override { return "CustomizePop"; }

 private:
  void Refresh();
  void StartPick(std::vector<Ref<GameObject>>& locked);
  Routine RandomPick(std::vector<Ref<GameObject>>* locked);
  // Pays for and unlocks the pick's result.
  void FinishPick();
  bool picking_ = false;
  std::vector<Ref<GameObject>>* pickList_ = nullptr;
  Ref<GameObject> pickResult_;
};

}  // namespace fp
