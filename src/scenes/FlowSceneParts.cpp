/*
 * Supplies shared building blocks for scenes: stretched backgrounds, outlined labels, captioned
 * buttons and a complete offline popup. The popup is composed from the other helpers and watched
 * by a NoInternetPopup component, which holds the popup object and whose Retry the button calls.
 * The helpers return references to what they made, so callers can adjust colours or add listeners
 * afterwards.
 */
#include "scenes/FlowSceneParts.h"

#include "flow/NoInternetPopup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace fp {

// Anchors on opposite corners plus a zero sizeDelta give the rectangle its parent's size, and it
// follows when the parent changes. It overrides the size and position given to kit.Ui, which is
// why callers pass zeros.
void FlowSceneParts::Stretch(RectTransform& rt) {
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  rt.set_anchoredPosition({0, 0});
}

RectTransform& FlowSceneParts::Backdrop(SceneKit& kit, Transform& canvas) {
  RectTransform& back = kit.Ui("Background", &canvas, {0, 0}, {0, 0});
  Stretch(back);
  back.gameObject().AddComponent<Image>().sprite = Sprite::Named("flow/back");
  return back;
}

// Outlined by default; a caller that wants plain text switches the outline off on the returned
// label, as the popup's hint does.
Text& FlowSceneParts::Label(SceneKit& kit, const std::string& name, Transform* parent, std::string text, Vector2 size,
                            Vector2 pos, int fontSize) {
  RectTransform& rt = kit.Ui(name, parent, size, pos);
  Text& label = rt.gameObject().AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.outline = true;
  return label;
}

// Fixed at 420 x 150 with the caption box inset to 380 x 120 and raised by 6. No listener is
// attached, so the caller has to add one.
Button& FlowSceneParts::CaptionButton(SceneKit& kit, const std::string& name, Transform* parent, const std::string& sprite,
                                      std::string caption, Vector2 pos) {
  RectTransform& rt = kit.Ui(name, parent, {420, 150}, pos);
  Image& face = rt.gameObject().AddComponent<Image>();
  face.sprite = Sprite::Named(sprite);
  Button& button = rt.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  Label(kit, "Label", &rt.transform(), std::move(caption), {380, 120}, {0, 6}, 60);
  return button;
}

NoInternetPopup& FlowSceneParts::OfflinePopup(SceneKit& kit) {
  // Its own canvas in the top layer, so the popup covers sprites drawn over the UI as well.
  Canvas& canvas = Canvas::Create(kit.scene, kOfflineCanvas);
  canvas.sortingLayerName = "UISort";
  canvas.sortingOrder = 1000;
  // The watcher lives on the canvas, not on the popup, so it stays active while the popup is
  // hidden.
  NoInternetPopup& watch = canvas.gameObject().AddComponent<NoInternetPopup>();

  RectTransform& popup = kit.Ui("NoInternetPopup", &canvas.transform(), {0, 0}, {0, 0});
  Stretch(popup);
  Image& dim = popup.gameObject().AddComponent<Image>();  // also keeps presses off the scene below
  dim.sprite = Sprite::Named("ui/white");
  dim.color = {0.1f, 0.05f, 0.2f, 0.7f};
  RectTransform& card = kit.Ui("Card", &popup.transform(), {800, 900}, {0, 40});
  card.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/panel");
  Text& title = Label(kit, "Title", &card.transform(), "No Internet", {700, 110}, {0, 378}, 72);
  title.color = {1, 1, 1, 1};
  kit.Ui("Cloud", &card.transform(), {420, 380}, {0, 130}).gameObject().AddComponent<Image>().sprite =
      Sprite::Named("flow/offline");
  Text& hint = Label(kit, "Hint", &card.transform(), "The juice bar is napping.\nConnect to the internet\nand tap Retry.",
                     {700, 220}, {0, -130}, 46);
  hint.outline = false;
  hint.color = {0.18f, 0.23f, 0.42f, 1};
  Button& retry = CaptionButton(kit, "RetryBtn", &card.transform(), "ui/button/green", "Retry", {0, -300});
  Ref<NoInternetPopup> ref(watch);
  // The Ref is resolved when pressed, so the listener does not hold a raw pointer to the watcher.
  retry.onClick.AddListener([ref] {
    if (NoInternetPopup* w = ref.get()) w->Retry();
  });
  watch.Popup = &popup.gameObject();
  // Hidden at the end, after the watcher has been given the object it needs to show it.
  popup.gameObject().SetActive(false);
  return watch;
}

}  // namespace fp
