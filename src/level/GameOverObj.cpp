/*
 * Turns a lost level into its closing scene in one pass: sounds are switched over, the hint and
 * vibration are ended, looping tweens start and the failure is reported. Outside objects are
 * null-checked separately, so a missing one costs just its own step.
 */
#include "level/GameOverObj.h"

#include "ads/AssignAdIds_Tq.h"
#include "core/PrefKeys.h"
#include "core/SoundManagerObj.h"
#include "level/HandObj.h"
#include "level/MainController.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace fp {

void GameOverObj::Start() {
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) {
    if (sm->SadSound) sm->SadSound->Play();
    if (sm->juicerMachine) sm->juicerMachine->Stop();
    if (sm->GrindSound) sm->GrindSound->Stop();
  }
  // The flag is static and outlives this panel, so it is cleared here to stop the idle timer in
  // HandObj::Update.
  HandObj::IndiBool = false;
  if (auto* image = gameObject().GetComponent<Image>()) Tweens::Fade(*image, 0.9f, 0.2f);
  if (MainController* mc = MainController::_Instance.get()) mc->stopVib();
  if (ShineObj) Tweens::LocalRotate(*ShineObj, 2024, 2, RotateMode::FastBeyond360).SetLoops(-1, LoopType::Incremental);
  if (OopText) Tweens::Scale(*OopText, Vector3{0.7f, 0.7f, 0.7f}, 0.5f).SetDelay(0.05f).SetLoops(-1, LoopType::Yoyo);
  if (AssignAdIds_Tq* ads = AssignAdIds_Tq::instance.get()) {
    ads->ReportEventAM("Level " + std::to_string(PlayerPrefs::GetInt(PrefKeys::LevelNum)), " Fail");
  } else {
    Log::Warning("GameOverObj: no ad framework facade; the level failure is not reported");
  }
  if (AdsCallerObj) AdsCallerObj->SetActive(true);
}

}  // namespace fp
