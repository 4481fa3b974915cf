/*
 * Runs the reward screen as one coroutine that rebuilds the list of locked fruits, settles which
 * one is next, fills this level's glass and then either unlocks that fruit or offers the buttons.
 * Progress passes between levels through the stored preferences. LockedFruits must be built before
 * "FruitNum" is checked or used, since that number is an index into it. An unlock leaves for the
 * loading scene by itself after its wait; otherwise the scene changes when NextBtnClick is called
 * or 1.5 s after DoubleCoins.
 */
#include "result/LevelCalculations.h"

#include <stdexcept>

#include "ads/AssignAdIds_Tq.h"
#include "core/NameKey.h"
#include "core/PrefKeys.h"
#include "core/SoundManagerObj.h"
#include "level/MainController.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scenes.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefTransaction.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "result/CoinsCheck.h"

namespace fp {
namespace {

void SetActive(const Ref<GameObject>& object, bool on) {
  if (GameObject* go = object.get()) go->SetActive(on);
}

}  // namespace

// The table is static, so the returned span stays valid after the call. The string for
// NextBtnClick is the one DoubleCoins passes to Invoke; keep the two equal.
std::span<const MessageEntry> LevelCalculations::Messages() const {
  static constexpr MessageEntry table[] = {
      Message<&LevelCalculations::NextBtnClick>("NextBtnClick"),
      Message<&LevelCalculations::DoubleCoins>("DoubleCoins"),
  };
  return table;
}

void LevelCalculations::Start() { StartCoroutine(Reward()); }

// Leaves LockedFruits empty when the level controller holds no locked pictures, which turns off
// both unlock paths in Reward. Without a controller the fruit keys alone decide.
void LevelCalculations::BuildLockedList() {
  LockedFruits.clear();
  const MainController* mc = MainController::_Instance.get();
  if (mc && mc->LockedImgs.empty()) {
    // Every fruit is unlocked: no next fruit to show.
    SetActive(RewardObj, false);
    if (ShadeObj) {
      if (RectTransform* rt = ShadeObj->rectTransform()) Tweens::AnchorPosX(*rt, 0, 0.02f);
    }
    return;
  }
  // Anything but 1 counts as locked, as the level set-up reads the same keys: a key written
  // by hand with another value can still be won here.
  for (const Sprite& fruit : AllFruits) {
    if (!NameKey::IsUnlocked(NameKey::Of(fruit))) LockedFruits.push_back(fruit);
  }
}

// With 4 locked fruits the valid numbers are 0 to 3, so a stored 4 is drawn again and saved, which
// keeps the picture shown and the fruit granted later the same. With an empty list the stored
// number comes back unchecked, so Reward tests the list before using it as an index.
int LevelCalculations::ValidFruitNum() {
  const int size = static_cast<int>(LockedFruits.size());
  int fruitNum = PlayerPrefs::GetInt(PrefKeys::FruitNum);
  if (size > 0 && (fruitNum < 0 || fruitNum >= size)) {
    const int redrawn = Random::Range(0, size);
    Log::Warning("LevelCalculations: \"FruitNum\" " + std::to_string(fruitNum) + " is outside the " +
                 std::to_string(size) + " locked fruits (one was unlocked elsewhere); drawn again: " +
                 std::to_string(redrawn));
    PlayerPrefs::SetInt(PrefKeys::FruitNum, redrawn);
    fruitNum = redrawn;
  }
  return fruitNum;
}

Routine LevelCalculations::Reward() {
  BuildLockedList();
  // Runs only until the flag is stored; after that, new numbers come from Unlock or ValidFruitNum.
  if (PlayerPrefs::GetInt(PrefKeys::OnetimeCal) == 0) {
    PrefTransaction firstDraw(PlayerPrefs::Current());  // the draw and its flag land together
    PlayerPrefs::SetInt(PrefKeys::FruitNum, Random::Range(0, static_cast<int>(LockedFruits.size())));
    PlayerPrefs::SetInt(PrefKeys::OnetimeCal, 1);
  }
  const int fruitNum = ValidFruitNum();
  if (!LockedFruits.empty() && RewardImg) RewardImg->sprite = LockedFruits[static_cast<std::size_t>(fruitNum)];

  int count = PlayerPrefs::GetInt(PrefKeys::DumCount);
  if (count >= kGlasses) {
    Log::Warning("LevelCalculations: \"DumCount\" " + std::to_string(count) +
                 " on entry: the full row's reward was never given; giving it now");
    if (!LockedFruits.empty()) {
      // The row is full: show it so, grant its fruit, and this level's glass starts the next row.
      for (Ref<Image>& glass : AllGlasses) {
        if (glass) glass->fillAmount = 1;
      }
      co_await WaitForSeconds(0.05f);
      // The 1 stored here is this level's glass: the next visit finds glass 0 filled and animates
      // glass 1.
      co_await Unlock(fruitNum, 1);
      co_return;
    }
    // With nothing locked the routine carries on from an empty row, so this level fills glass 0.
    count = 0;
    PlayerPrefs::SetInt(PrefKeys::DumCount, count);
  } else if (count < 0) {
    Log::Warning("LevelCalculations: \"DumCount\" " + std::to_string(count) + " on entry counts as 0");
    count = 0;
    PlayerPrefs::SetInt(PrefKeys::DumCount, count);
  }

  for (int i = 0; i < count && i < static_cast<int>(AllGlasses.size()); ++i) {
    if (AllGlasses[static_cast<std::size_t>(i)]) AllGlasses[static_cast<std::size_t>(i)]->fillAmount = 1;
  }
  co_await WaitForSeconds(0.05f);

  // count is still the number of earlier glasses and so the index of the new one: with 2 stored,
  // glasses 0 and 1 are full and glass 2 fills now. A missing glass is logged, but the level still
  // counts.
  if (count < static_cast<int>(AllGlasses.size()) && AllGlasses[static_cast<std::size_t>(count)]) {
    Tweens::FillAmount(*AllGlasses[static_cast<std::size_t>(count)], 1, 0.5f);
  } else {
    Log::Error("LevelCalculations on " + gameObject().name + ": no progress glass " + std::to_string(count));
  }
  ++count;
  PlayerPrefs::SetInt(PrefKeys::DumCount, count);
  co_await WaitForSeconds(0.5f);

  // count is 1 to 5 here, so only 3 passes.
  if (count % 3 == 0) {
    SetActive(SpinPop, true);
    if (SpinpopSOund) SpinpopSOund->Play();
  }

  if (count == kGlasses && !LockedFruits.empty()) {
    co_await Unlock(fruitNum, 0);
    co_return;
  }
  if (count >= kGlasses) {
    // Nothing left to unlock: the row simply starts again.
    count = 0;
    PlayerPrefs::SetInt(PrefKeys::DumCount, count);
  }
  co_await WaitForSeconds(1.0f);

  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayRandomClick();
  SetActive(RewardBtn, true);
  if (NextBtn) Tweens::Scale(NextBtn->transform(), Vector3{1, 1, 1}, 0.3f).SetDelay(2.0f);
  co_await WaitForSeconds(0.1f);
  SetActive(AdsCallerObj, true);
}

Routine LevelCalculations::Unlock(int fruitNum, int nextCount) {
  SetActive(BlackPanel, true);
  SoundManagerObj* sm = SoundManagerObj::instance.get();
  if (sm) {
    if (sm->ShineSound) sm->ShineSound->Play();
    SetActive(sm->CannonPar, true);
    // The completion panel fired the confetti already and left it active: burst it again.
    if (ParticleSystem* confetti = sm->CannonPar ? sm->CannonPar->GetComponent<ParticleSystem>() : nullptr) confetti->Play();
  }
  if (FruitShowTxt) {
    FruitShowTxt->SetActive(true);
    Text* caption = FruitShowTxt->GetComponent<Text>();
    if (!caption) caption = FruitShowTxt->GetComponentInChildren<Text>();
    if (caption) caption->text = kUnlockCaption;
  }
  if (RewardObj) {
    if (Image* frame = RewardObj->GetComponent<Image>()) frame->color = {1, 1, 1, 0};
    Tweens::Scale(RewardObj->transform(), Vector3{1.85f, 1.85f, 1.85f}, 0.3f);
    if (RectTransform* rt = RewardObj->rectTransform()) Tweens::AnchorPos(*rt, {0, 331}, 0.3f);
  }

  // Copied before the erase, which shifts later fruits down. If A, B and C are locked and fruitNum
  // is 1, B is won and the next number is drawn over A and C, the list the next visit rebuilds
  // once B's key is stored. fruitNum must be a valid index here.
  const Sprite won = LockedFruits[static_cast<std::size_t>(fruitNum)];
  LockedFruits.erase(LockedFruits.begin() + fruitNum);
  const int next = Random::Range(0, static_cast<int>(LockedFruits.size()));
  {
    // One player action: the fruit, the emptied row and the next fruit's draw land together.
    PrefTransaction unlock(PlayerPrefs::Current());
    NameKey::Unlock(NameKey::Of(won));
    PlayerPrefs::SetInt(PrefKeys::DumCount, nextCount);
    PlayerPrefs::SetInt(PrefKeys::FruitNum, next);
  }
  Log::Info("LevelCalculations: fruit " + NameKey::Of(won) + " unlocked");

  if (sm) SetActive(sm->CannonPar, true);
  SetActive(NextBtn, false);
  SetActive(RewardBtn, false);
  SetActive(ShadeObj, false);
  SetActive(ShineObj, true);
  co_await WaitForSeconds(3.0f);
  NextBtnClick();
}

void LevelCalculations::NextBtnClick() {
  SceneManager::LoadScene(kLoadingScene);
  if (AssignAdIds_Tq* ads = AssignAdIds_Tq::instance.get()) ads->HideBanner();
}

void LevelCalculations::DoubleCoins() {
  try {
    SetActive(NextBtn, false);
    SetActive(RewardBtn, false);
    // Scheduled before the payout, so the screen still moves on when the wallet is missing and the
    // throw skips the toast.
    Invoke("NextBtnClick", 1.5f);
    const MainController* mc = MainController::_Instance.get();
    // A tally of 60 pays 120; without a controller the amount is 0.
    const int amount = 2 * (mc ? mc->CoinCount : 0);
    if (CoinsCheck* wallet = CoinsCheck::_instance.get()) {
      wallet->CoinsAdd(amount);
    } else {
      throw std::runtime_error("no coin wallet in the scene");
    }
    Device::current().ShowToast(std::to_string(amount) + kCoinsToast, ToastLength::Long);
  } catch (const std::exception& e) {
    Log::Warning(std::string("LevelCalculations.DoubleCoins: ") + e.what());
  }
}

}  // namespace fp
