/*
 * Moves a panel in and out with tweens on its rect, and handles the close button's scale and the
 * backdrop's fade beside them. Both calls only start the tweens and return. What must wait for the
 * end of a close, switching off the backdrop and the panel, sits in the completion callback of the
 * slide.
 */
#include "menu/PanelSlide.h"

#include <string>

#include "core/SoundManagerObj.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace fp {
namespace {

RectTransform* PanelRect(GameObject& panel) {
  RectTransform* rect = panel.rectTransform();
  if (!rect) Log::Error("PanelSlide: " + panel.name + " is not a UI object; it cannot slide");
  return rect;
}

}  // namespace

void PanelSlide::Open(GameObject& panel, GameObject* crossBtn) {
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayPanelOpen();
  if (crossBtn) {
    Tweens::Scale(crossBtn->transform(), kCrossScale, kCrossGrowTime).SetDelay(kCrossDelay);
  } else {
    Log::Warning("PanelSlide: " + panel.name + " has no close button");
  }
  if (RectTransform* rect = PanelRect(panel)) Tweens::AnchorPosY(*rect, kOpenY, kSlideTime).SetEase(Ease::OutBack);
}

void PanelSlide::Close(GameObject& panel, GameObject* crossBtn, GameObject* backdrop) {
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayPanelClose();
  // One test covers a null backdrop and one without an Image. The second kind is not faded but is
  // still switched off when the slide ends.
  if (Image* dim = backdrop ? backdrop->GetComponent<Image>() : nullptr) {
    Tweens::Fade(*dim, kBackdropClosingAlpha, kSlideTime);
  } else {
    Log::Warning("PanelSlide: " + panel.name + " has no backdrop image to fade");
  }
  if (crossBtn) {
    // A grow still waiting out its delay would bring the button back on a closed panel.
    Tweens::Kill(crossBtn->transform());
    // Zero is also the size from which the next Open grows the button.
    crossBtn->transform().localScale = {0, 0, 0};
  }
  RectTransform* rect = PanelRect(panel);
  if (!rect) return;
  // An opening slide still under way would pull against the slide-out.
  Tweens::Kill(*rect);
  // The callback runs 0.6 s later, so it holds Refs and looks each object up again instead of
  // keeping raw pointers.
  Ref<GameObject> panelRef(panel);
  Ref<GameObject> backdropRef(backdrop);
  Tweens::AnchorPosY(*rect, kClosedY, kSlideTime).SetEase(Ease::InBack).OnComplete([panelRef, backdropRef] {
    if (GameObject* b = backdropRef.get()) b->SetActive(false);
    if (GameObject* p = panelRef.get()) p->SetActive(false);
  });
}

}  // namespace fp
