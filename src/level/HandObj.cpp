#include "level/HandObj.h"

#include <cmath>

#include "core/PrefKeys.h"
#include "core/SoundManagerObj.h"
#include "level/MainController.h"
#include "platform/device/Handheld.h"
#include "platform/engine/EngineResets.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"

namespace fp {
namespace {
// The hint flag belongs to one run: a new engine starts without the hint.
const bool kIndiBoolReset = EngineResets::Add([] { HandObj::IndiBool = false; });
}  // namespace

void HandObj::ShowHint(bool on) {
  if (Indi) Indi->SetActive(on);
  if (HandIndi) HandIndi->SetActive(on);
}

void HandObj::Update() {
  MainController* mc = MainController::_Instance.get();
  if (!mc) return;
  const float dt = Time::deltaTime();

  if (IndiBool) {
    IndiVal += 0.1f * dt;
    if (IndiVal > 0.5f) {
      ShowHint(true);
      IndiVal = 0;
    }
  }

  const bool working = mc->StartWorkingBool && !mc->StopGame && mc->CompBool;
  if (Input::GetMouseButtonDown(0) && working) {
    Tweens::Kill(transform());
    mc->HandSpeed = 6;
    IndiVal = 0;
    ShowHint(false);
  }
  if (Input::GetMouseButton(0) && working) {
    if (transform().localPosition.y > kBottomY) {
      // Along the hand's own down axis, in world units.
      const float r = transform().worldRotationZ() * kDeg2Rad;
      const float d = mc->HandSpeed * dt;
      Vector3 p = transform().position();
      p.x += std::sin(r) * d;
      p.y -= std::cos(r) * d;
      transform().SetPosition(p);
    } else {
      ++mc->GameOverVal;
      if (PlayerPrefs::GetInt(PrefKeys::VibrationPref) == 0) Handheld::Vibrate();
      if (mc->JuicePar) mc->JuicePar->Stop();
      if (mc->GameOverVal > kFailFrames) {
        mc->StopGame = true;
        if (GameOverPop) GameOverPop->SetActive(true);
      }
    }
  }
  if (Input::GetMouseButtonUp(0)) {
    // After the fail the level is over: the hand stays put behind the game-over panel.
    if (mc->StartWorkingBool && mc->CompBool && !mc->StopGame) {
      Tweens::LocalMoveY(transform(), kRestY, 0.25f);
      if (mc->JuicePar) mc->JuicePar->Stop();
    }
    if (SoundManagerObj* sm = SoundManagerObj::instance.get(); sm && sm->GrindSound) sm->GrindSound->Stop();
  }
}

}  // namespace fp
