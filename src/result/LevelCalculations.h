#pragma once
// LevelCalculations: the reward screen after a level. A row of five progress glasses gains a
// filled glass per completed level ("DumCount"); the third glass offers the spin wheel, the
// fifth unlocks the fruit at "FruitNum" among the still-locked fruits. Without an unlock the
// screen offers doubled coins for a rewarded video and shows the way on.
//
//   Start           runs the reward routine once, when the panel first shows
//   NextBtnClick()  loads "Loading" and hides the banner
//   DoubleCoins()   the rewarded video's success action: pays twice the level's coin tally,
//                   with a toast, and leaves 1.5 s later
//
// Saved state that the routine cannot use as it stands is mended, logged, and never costs
// the player a glass or a fruit:
//   "FruitNum" outside the locked list (a fruit unlocked elsewhere since the draw) is drawn
//   again from the list and stored;
//   "DumCount" of 5 or more (the app ended between the fifth glass and its reward) grants the
//   reward that was due (the unlock, or a fresh row when nothing is locked) and counts this
//   level's glass in the new row; a negative "DumCount" counts as 0.
// The unlock's three writes (the fruit's key, "DumCount", "FruitNum") land together or not at
// all.
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Image.h"

namespace fp {

class LevelCalculations : public MonoBehaviour {
 public:
  static constexpr int kGlasses = 5;
  static constexpr const char* kUnlockCaption = "Great Job!                   New Fruit Is Unlocked";
  static constexpr const char* kCoinsToast = " Coins Added Successfully";
  static constexpr const char* kLoadingScene = "Loading";

  std::vector<Ref<Image>> AllGlasses;  // the five progress glasses (filled images)
  std::vector<Sprite> AllFruits;       // every fruit, catalogue order; names give the fruit keys
  Ref<Image> RewardImg;                // the fruit the next unlock gives
  std::vector<Sprite> LockedFruits;    // rebuilt at every start
  Ref<GameObject> NextBtn;
  Ref<GameObject> RewardBtn;
  Ref<GameObject> RewardObj;
  Ref<GameObject> ShineObj;
  Ref<GameObject> ShadeObj;
  Ref<GameObject> SpinPop;
  Ref<GameObject> FruitShowTxt;
  Ref<GameObject> AdsCallerObj;
  Ref<GameObject> BlackPanel;
  Ref<AudioSource> SpinpopSOund;

  void Start() override;
  void NextBtnClick();
  void DoubleCoins();

  std::span<const MessageEntry> Messages() const override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&LevelCalculations::AllGlasses, &LevelCalculations::RewardImg,
                        &LevelCalculations::NextBtn, &LevelCalculations::RewardBtn,
                        &LevelCalculations::RewardObj, &LevelCalculations::ShineObj,
                        &LevelCalculations::ShadeObj, &LevelCalculations::SpinPop,
                        &LevelCalculations::FruitShowTxt, &LevelCalculations::AdsCallerObj,
                        &LevelCalculations::BlackPanel, &LevelCalculations::SpinpopSOund>();
  }
  std::string TypeName() const override { return "LevelCalculations"; }

 private:
  Routine Reward();
  void BuildLockedList();
  int ValidFruitNum();
  Routine Unlock(int fruitNum, int nextCount);
};

}  // namespace fp
