/*
 * Builds a full-size transparent cover carrying WaitingObj, with a hint of hand and text as its
 * child. Only the hint starts inactive; the cover stays active, so WaitingObj can run while
 * nothing is visible.
 */
#include "scenes/IdleHintBuilder.h"

#include "level/WaitingObj.h"
#include "level/scaleEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace fp {

void BuildIdleHint(SceneKit& kit, Transform& ui) {
  RectTransform& overlay = kit.FullUi("WaitingObj", &ui);
  Image& dim = overlay.gameObject().AddComponent<Image>();
  dim.sprite = Sprite::Named("ui/white");
  dim.color = Color::clear();
  dim.raycastTarget = false;  // it only shows; presses go through
  overlay.gameObject().AddComponent<WaitingObj>();

  RectTransform& hint = kit.Ui("Hint", &overlay, {600, 400}, {0, -40});
  RectTransform& hand = kit.Ui("Hand", &hint, {200, 240}, {0, -40});
  Image& picture = hand.gameObject().AddComponent<Image>();
  picture.sprite = Sprite::Named("ui/icon/hand_pointer");
  picture.raycastTarget = false;
  // The pulse sits on the hand alone, so the text keeps its size.
  hand.gameObject().AddComponent<scaleEffect>().RangeEffect = 0.12f;
  Text& text = kit.Ui("Text", &hint, {600, 110}, {0, 140}).gameObject().AddComponent<Text>();
  text.text = "Tap to play!";
  text.fontSize = 72;
  text.outline = true;
  // Hiding the cover instead would also switch off WaitingObj.
  hint.gameObject().SetActive(false);
}

}  // namespace fp
