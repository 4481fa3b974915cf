/*
 * Builds a promotion window on its own canvas, together with the button that opens it and the
 * component that fills it. Control runs through ShowCrossPromotion_Tq on the canvas: the opener,
 * the close button and at first the green button call it, and it holds the window as its promo
 * object. SelfCrossPromotionHandler gets the icon image and the two buttons that lead to the
 * promoted app, so those must exist before it is wired at the end.
 */
#include "scenes/CrossPromoBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "promo/SelfCrossPromotionHandler.h"
#include "promo/ShowCrossPromotion_Tq.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

// Image and button share one object, with the image as the button's target graphic. Callers may
// rely on the Image being there. The anchor defaults to the parent's centre, and pos is measured
// from it.
Button& ImageButton(SceneKit& kit, const std::string& name, Transform& parent, std::string_view sprite, Vector2 size,
                    Vector2 pos, Vector2 anchor = {0.5f, 0.5f}) {
  RectTransform& rt = kit.Ui(name, &parent, size, pos, anchor);
  Image& face = rt.gameObject().AddComponent<Image>();
  face.sprite = Sprite::Named(sprite);
  Button& button = rt.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  return button;
}

Text& Label(SceneKit& kit, const std::string& name, Transform& parent, const std::string& text, int size, Vector2 box,
            Vector2 pos, Color color = {1, 1, 1, 1}, bool outline = true) {
  RectTransform& rt = kit.Ui(name, &parent, box, pos);
  Text& label = rt.gameObject().AddComponent<Text>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.outline = outline;
  return label;
}

}  // namespace

void BuildCrossPromotion(SceneKit& kit) {
  Canvas& canvas = Canvas::Create(kit.scene, "CrossPromoCanvas");
  canvas.sortingLayerName = "UISort";
  canvas.sortingOrder = 100;
  Transform& root = canvas.transform();
  // The component sits on the canvas and not on the window, so switching the window off leaves it
  // active and able to open the window again.
  ShowCrossPromotion_Tq& show = canvas.gameObject().AddComponent<ShowCrossPromotion_Tq>();
  Ref<ShowCrossPromotion_Tq> shower(show);

  Button& opener = ImageButton(kit, "MoreGamesBtn", root, "ui/promo/opener", {150, 150}, {60, -95}, {0.5f, 1});
  // The listener keeps a Ref and looks the component up at each press, so a press does nothing
  // once the Ref yields null.
  opener.onClick.AddListener([shower] {
    if (ShowCrossPromotion_Tq* s = shower.get()) s->ShowCrossPromo();
  });

  RectTransform& window = kit.Ui("CrossPromotion", &root, {0, 0}, {0, 0});
  // Anchors at opposite corners with a zero sizeDelta make the window as large as the canvas at
  // any screen size; the zero size passed above is a placeholder.
  window.anchorMin = {0, 0};
  window.anchorMax = {1, 1};
  window.sizeDelta = {0, 0};
  Image& backdrop = window.gameObject().AddComponent<Image>();
  backdrop.sprite = Sprite::Named("ui/white");
  backdrop.color = {0.08f, 0.05f, 0.16f, 0.62f};
  show.promo = &window.gameObject();

  RectTransform& card = kit.Ui("PromoCard", &window, {900, 1200}, {0, 0});
  card.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/promo/window");
  Label(kit, "Title", card, "More Games!", 68, {660, 120}, {0, 477});
  RectTransform& frame = kit.Ui("PromoFrame", &card, {520, 520}, {0, 90});
  frame.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/promo/frame");
  // Shown until an icon is there (and whenever the catalogue has no app to promote).
  RectTransform& tile = kit.Ui("Placeholder", &frame, {400, 400}, {0, 14});
  Image& tileImage = tile.gameObject().AddComponent<Image>();
  tileImage.sprite = Sprite::Named("ui/promo/placeholder");
  tileImage.raycastTarget = false;
  // Same size and position as the placeholder tile but created after it, so the icon draws over
  // the tile and covers it.
  Button& play = ImageButton(kit, "PromoImage", frame, "ui/promo/placeholder", {400, 400}, {0, 14});
  // The dereference relies on ImageButton having added an Image to the same object.
  Image& picture = *play.gameObject().GetComponent<Image>();
  // The slot is square; an icon of another shape is fitted inside it without being distorted.
  picture.preserveAspect = true;
  Label(kit, "Tagline", card, "Tap the icon to try it!", 46, {760, 80}, {0, -250}, {0.18f, 0.23f, 0.42f, 1}, false);
  Button& ok = ImageButton(kit, "OkBtn", card, "ui/button/green", {420, 150}, {0, -410});
  Label(kit, "Label", ok.transform(), "Get it!", 62, {380, 120}, {0, 6});
  // Until a catalogue dresses the window, "Get it!" just closes it.
  ok.onClick.AddListener([shower] {
    if (ShowCrossPromotion_Tq* s = shower.get()) s->HideCrossPromo();
  });
  Button& close = ImageButton(kit, "CloseBtn", card, "ui/button/round", {130, 130}, {395, 560});
  RectTransform& cross = kit.Ui("Icon", &close.transform(), {90, 90}, {0, 4});
  Image& crossImage = cross.gameObject().AddComponent<Image>();
  crossImage.sprite = Sprite::Named("ui/icon/close");
  // The cross lies over the button's face, so it must not take the pointer itself.
  crossImage.raycastTarget = false;
  close.onClick.AddListener([shower] {
    if (ShowCrossPromotion_Tq* s = shower.get()) s->HideCrossPromo();
  });

  SelfCrossPromotionHandler& handler = kit.Obj("SelfCrossPromo", nullptr).AddComponent<SelfCrossPromotionHandler>();
  handler.configFileUrl = kCrossPromoUrl;
  handler.logOn = true;
  handler.PromoImage = &picture;
  handler.PlayBtn = &play;
  handler.OkBtn = &ok;
}

}  // namespace fp
