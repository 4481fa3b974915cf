#include "result/LevelCompObj.h"

#include <string>

#include "ads/AssignAdIds_Tq.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManagerObj.h"
#include "level/MainController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "result/CoinsCheck.h"

namespace fp {
namespace {

void PlaySource(Ref<AudioSource> SoundManagerObj::*source) {
  if (SoundManagerObj* sm = SoundManagerObj::instance.get(); sm && sm->*source) (sm->*source)->Play();
}

float Fill(const Ref<Image>& bar) { return bar ? bar->fillAmount : 0.0f; }

void FillTo(const Ref<Image>& bar, float value) {
  if (bar) Tweens::FillAmount(*bar, value, 1);
}

std::string LevelName() { return "Level " + std::to_string(PlayerPrefs::GetInt(PrefKeys::LevelNum)); }

}  // namespace

void LevelCompObj::PlaceGlass(Transform& glass) {
  glass.localPosition = kGlassPosition;
  glass.localScale = {kGlassScale, kGlassScale, kGlassScale};
  glass.localEulerAngles = {0, 0, kGlassRotationZ};
}

void LevelCompObj::PlaceGlassInSlot() {
  if (Transform* place = GlassPlace.get(); place && place->childCount() > 0) {
    PlaceGlass(*place->GetChild(0));
  } else {
    Log::Error("LevelCompObj: GlassPlace holds no glass to place");
  }
}

void LevelCompObj::Start() { StartCoroutine(Completion()); }

Routine LevelCompObj::Completion() {
  // 1. Opening.
  if (SoundManagerObj* sm = SoundManagerObj::instance.get(); sm && sm->CannonPar) sm->CannonPar->SetActive(true);
  if (_CharacterChanger) {
    _CharacterChanger->ChangeCharacter(GameManager::Instance().CustNmbr);
  } else {
    Log::Warning("LevelCompObj: no customer figure on the panel");
  }
  starCount = 0;
  if (LevelTxt) LevelTxt->text = LevelName();
  co_await WaitForSeconds(0.05f);

  // 2. Bars.
  MainController* mc = MainController::_Instance.get();
  if (!mc) Log::Error("LevelCompObj: no level controller; the level is scored as all wrong");
  const float ingredients = mc ? mc->IngreBar_Val : 0.0f;
  const float decoration = mc ? mc->DecorBarVal : 0.0f;
  PlaceGlassInSlot();
  FillTo(IngreBar, ingredients);
  FillTo(DecorBar, decoration);
  PlaySource(&SoundManagerObj::BarSound);
  FillTo(Skillbar, ingredients > 0.8f && decoration > 0.8f ? 1.0f : Random::Range(0.85f, 1.0f));
  co_await WaitForSeconds(1);

  // 3. Stars: one for each bar past its mark, and never fewer than one.
  PlaceGlassInSlot();
  starCount = (Fill(IngreBar) > 0.85f ? 1 : 0) + (Fill(DecorBar) > 0.85f ? 1 : 0) + (Fill(Skillbar) > 0.9f ? 1 : 0);
  if (starCount == 0) starCount = 1;

  // 4. Each star shows with a bounce and pays.
  for (int i = 0; i < starCount; ++i) {
    if (i < static_cast<int>(Stars.size()) && Stars[static_cast<std::size_t>(i)]) {
      GameObject& star = *Stars[static_cast<std::size_t>(i)];
      star.SetActive(true);
      Tweens::Scale(star.transform(), 1, 0.3f).SetEase(Ease::OutBounce);
    } else {
      Log::Error("LevelCompObj: no star graphic " + std::to_string(i) + "; the star is paid unseen");
    }
    if (CoinsCheck* wallet = CoinsCheck::_instance.get()) {
      wallet->CoinsAdd(50);
    } else {
      Log::Warning("LevelCompObj: no coin wallet in the scene; 50 coins not paid");
    }
    PlaySource(&SoundManagerObj::StarSound);
    if (MainController* level = MainController::_Instance.get()) level->stopVib();
    co_await WaitForSeconds(0.27f);
  }

  // 5.
  co_await WaitForSeconds(0.5f);

  // 6. Departure. The reward screen follows it: its pictures are made meanwhile, not on the
  // frame it opens, and not before the level's pictures the panel left undrawn have gone (a
  // second and a half unseen), beside which they would be. Its striped backdrop, which fills
  // the screen, is the exception: it is made on that frame, in the room of the level's
  // background it hides.
  if (LevelCal) Engine::Current().assets().MakeAheadUnder(*LevelCal);
  const bool happy = starCount > 1;
  if (Customer) Customer->SetBool(happy ? "HappyDepart" : "MadDepart", true);
  PlaySource(happy ? &SoundManagerObj::HappySound : &SoundManagerObj::AngrySound);
  co_await WaitForSeconds(3);

  // 7. Report and advance.
  if (AssignAdIds_Tq* ads = AssignAdIds_Tq::instance.get()) {
    ads->ReportEventAM(LevelName(), "Complete");
  } else {
    Log::Warning("LevelCompObj: no ad framework facade; the level completion is not reported");
  }
  NextBtnClick();
}

void LevelCompObj::NextBtnClick() {
  PlayerPrefs::SetInt(PrefKeys::LevelNum, PlayerPrefs::GetInt(PrefKeys::LevelNum) + 1);
  if (LevelCal) {
    LevelCal->SetActive(true);
  } else {
    Log::Error("LevelCompObj: no reward screen to show");
  }
  gameObject().SetActive(false);
}

}  // namespace fp
