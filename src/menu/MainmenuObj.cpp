#include "menu/MainmenuObj.h"

#include <algorithm>
#include <string>

#include "ads/AssignAdIds_Tq.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManagerObj.h"
#include "level/GuideHands.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"

namespace fp {
namespace {

void HideBanner() {
  if (AssignAdIds_Tq* ads = AssignAdIds_Tq::instance.get()) ads->HideBanner();
}

void Activate(const Ref<GameObject>& go, bool active = true) {
  if (GameObject* g = go.get()) g->SetActive(active);
}

}  // namespace

void MainmenuObj::Start() {
  GameManager::Instance().CustNmbr = Random::Range(0, GameManager::kCustomerCount);  // 1
  if (CharacterChanger* figure = _CharacterChanger.get()) figure->ChangeCharacter(GameManager::Instance().CustNmbr);

  // 2: a saved number outside the machines (the level set-up warns of it) is clamped the
  // same way, so the menu shows the machine the level will use.
  const int stored = PlayerPrefs::GetInt(PrefKeys::MachNum);
  machine_ = std::clamp(stored, 0, std::max(0, static_cast<int>(AllMainmenu_Machines.size()) - 1));
  if (machine_ != stored) Log::Info("MainmenuObj: showing display machine " + std::to_string(machine_));
  if (GameObject* shown = ShownMachine()) shown->SetActive(true);

  StartCoroutine(StartWorking());  // 3

  if (!BgSounds.empty()) {  // 4
    const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(BgSounds.size())));
    if (AudioSource* ambience = BgSounds[pick].get()) ambience->Play();
  }
  AdvancePopupRotation();  // 5
  HideBanner();            // 6
}

GameObject* MainmenuObj::ShownMachine() {
  if (machine_ < 0 || machine_ >= static_cast<int>(AllMainmenu_Machines.size())) return nullptr;
  return AllMainmenu_Machines[static_cast<std::size_t>(machine_)].get();
}

void MainmenuObj::AdvancePopupRotation() {
  const int count = PlayerPrefs::GetInt(PrefKeys::RandPop) + 1;
  PlayerPrefs::SetInt(PrefKeys::RandPop, count);
  if (count == 4 && PlayerPrefs::GetInt(PrefKeys::RatePref) == 0) {
    Activate(_mainUIPanel);
    Activate(RateUsPanel);
  }
  if (count == 4) PlayerPrefs::SetInt(PrefKeys::RandPop, 1);
}

Routine MainmenuObj::StartWorking() {
  // The tap prompt and the menu buttons show in 2.6 s: their pictures are made meanwhile.
  for (const Ref<GameObject>* shown : {&TapToStart, &BtnPanel}) {
    if (GameObject* go = shown->get()) Engine::Current().assets().MakeAheadUnder(*go);
  }
  co_await WaitForSeconds(0.6f);
  Activate(Dot);
  if (AudioSource* a = OrderSound.get()) a->Play();
  co_await WaitForSeconds(2);
  Activate(TapToStart);
  Activate(BtnPanel);
  HideBanner();
}

void MainmenuObj::TapToStart_Click() {
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayRandomClick();  // 1
  // The play screen shows in a second and a half: its pictures are made meanwhile.
  for (const Ref<GameObject>& item : Items_To_Show) {
    if (GameObject* shown = item.get()) Engine::Current().assets().MakeAheadUnder(*shown);
  }
  if (Items_To_Hide.size() < 3) {
    Log::Error("MainmenuObj: Items_To_Hide holds " + std::to_string(Items_To_Hide.size()) + " of the 3 items it slides");
  }
  const float slideTo[3] = {kHideSlideX, -kHideSlideX, kHideSlideX};  // 2
  for (std::size_t i = 0; i < 3 && i < Items_To_Hide.size(); ++i) {
    if (RectTransform* item = Items_To_Hide[i].get()) {
      Tweens::AnchorPosX(*item, slideTo[i], kHideSlideTime).SetEase(Ease::InBack);
    }
  }
  Activate(TapToStart, false);  // 3
  Activate(BtnPanel, false);
  if (GameObject* machine = ShownMachine()) {  // 4
    Tweens::LocalJump(machine->transform(), kMachineJumpTo, kMachineJumpPower, 1, kMachineJumpTime);
    Tweens::Scale(machine->transform(), kMachineFirstScale, kMachineFirstScaleTime);
  }
  StartCoroutine(BtnsWork());  // 5
}

Routine MainmenuObj::BtnsWork() {
  co_await WaitForSeconds(0.25f);  // 1

  GameObject* machine = ShownMachine();  // 2
  if (machine) Tweens::Scale(machine->transform(), kMachineSecondScale, kMachineSecondScaleTime);
  if (GameObject* glass = RefGlass.get()) glass->transform().localPosition = kRefGlassStart;
  co_await WaitForSeconds(0.6f);  // 3

  machine = ShownMachine();  // 4
  if (machine) Tweens::LocalMove(machine->transform(), kMachineAway, kMachineAwayTime);
  co_await WaitForSeconds(0.6f);  // 5

  for (const Ref<GameObject>& item : Items_To_Show) Activate(item);  // 6
  if (GameObject* glass = RefGlass.get()) {
    Tweens::LocalMoveY(glass->transform(), kRefGlassPlayY, kRefGlassTime).SetEase(Ease::OutBack);
  }
  if (RectTransform* bar = DownBtns.get()) Tweens::AnchorPosY(*bar, kDownBtnsPlayY, kDownBtnsTime);
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) {
    if (sm->juicerMachine) sm->juicerMachine->Play();
  }
  // Switching the menu off stops this routine only at its next wait, so the step finishes.
  gameObject().SetActive(false);
  Activate(BgBtn);
  GuideHands::ShowStep(GuideHands::FruitBar);
}

}  // namespace fp
