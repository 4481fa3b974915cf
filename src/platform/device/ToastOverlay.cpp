/*
 * Draws the current toast through a small canvas built on first need. Build makes the strip and
 * label in the persistent scene, and Present then only changes the text and switches the root on
 * or off. The last text is remembered, so repeating it each frame does no work.
 */
#include "platform/device/ToastOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fp {

void ToastOverlay::Build() {
  Scene& keep = Engine::Current().scenes().persistent();
  Canvas& canvas = Canvas::Create(keep, "ToastCanvas");
  canvas.sortingLayerName = "UISort";
  canvas.sortingOrder = 1000;
  GameObject& strip = keep.CreateUIObject("Toast", &canvas.transform());
  RectTransform& rt = *strip.rectTransform();
  // Both anchors sit at the bottom centre, so the position below is an offset of 420 up from that
  // edge.
  rt.anchorMin = rt.anchorMax = {0.5f, 0};
  rt.sizeDelta = {860, 130};
  rt.set_anchoredPosition({0, 420});
  Image& back = strip.AddComponent<Image>();
  back.sprite = Sprite::Named("ui/panel/small");
  back.color = {0.1f, 0.1f, 0.12f, 0.82f};
  back.raycastTarget = false;  // a toast never takes a press
  GameObject& label = keep.CreateUIObject("Label", &strip.transform());
  RectTransform& lt = *label.rectTransform();
  lt.sizeDelta = {800, 110};
  Text& text = label.AddComponent<Text>();
  text.fontSize = 44;
  text.color = Color::white();
  label_ = text;
  root_ = canvas.gameObject();
}

void ToastOverlay::Present(const std::string& text) {
  // An unchanged text still goes on if it is not empty and the root is gone, so the overlay is
  // rebuilt.
  if (text == shown_ && (root_ || text.empty())) return;
  if (!root_ && !text.empty()) Build();
  shown_ = text;
  if (Text* t = label_.get()) t->text = text;
  if (GameObject* r = root_.get()) r->SetActive(!text.empty());
}

}  // namespace fp
