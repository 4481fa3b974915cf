/*
 * Moves the rate-us window with jump tweens timed by coroutines. Enabling the window starts
 * JumpIn; the close button starts the jump away and then PutAway, which parks the window and
 * switches it off.
 */
#include "menu/RateUsObj.h"

#include "core/SoundManagerObj.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace fp {

void RateUsObj::OnEnable() { StartCoroutine(JumpIn()); }

Routine RateUsObj::JumpIn() {
  co_await WaitForSeconds(0.2f);
  Tweens::LocalJump(transform(), {0, 0, 0}, kJumpPower, 1, 0.4f);
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayPanelOpen();
  co_await WaitForSeconds(2.7f);
  if (GameObject* cross = CrossBtn.get()) Tweens::Scale(cross->transform(), Vector3{1, 1, 1}, 0.3f);
}

void RateUsObj::Crossbtn() {
  if (GameObject* cross = CrossBtn.get()) {
    Tweens::Kill(cross->transform());
    cross->transform().localScale = {0, 0, 0};
  }
  // The fade lasts as long as PutAway waits, so the backdrop is switched off about when it turns
  // invisible.
  if (Image* dim = _mainPanel ? _mainPanel->GetComponent<Image>() : nullptr) Tweens::Fade(*dim, 0, 0.35f);
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayPanelClose();
  Tweens::Kill(transform());
  Tweens::LocalJump(transform(), {1054, 113, 0}, kJumpPower, 1, 0.3f);
  StartCoroutine(PutAway());
}

Routine RateUsObj::PutAway() {
  // Longer than the 0.3 s jump, so the window has landed before it is moved to its waiting place.
  co_await WaitForSeconds(0.35f);
  if (RectTransform* rect = gameObject().rectTransform()) {
    Tweens::Kill(*rect);
    rect->set_anchoredPosition(kWaitingPlace);
  }
  if (GameObject* dim = _mainPanel.get()) dim->SetActive(false);
  // Comes last because it switches off the object this routine runs on.
  gameObject().SetActive(false);
}

}  // namespace fp
