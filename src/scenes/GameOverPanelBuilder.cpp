/*
 * Assembles the game-over popup as a tree under the UI: a stretched dim root, a shine picture, a
 * card with title, reason and restart button, and a separate object carrying the ad caller. The
 * root also carries GameOverObj, whose ShineObj, OopText and AdsCallerObj fields are filled as the
 * parts are made. The root and the ad object are both left inactive, so the caller shows the panel
 * through the returned object. A restart press goes straight to MainController.
 */
#include "scenes/GameOverPanelBuilder.h"

#include "ads/AdsCaller_Tq.h"
#include "level/GameOverObj.h"
#include "level/MainController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace fp {

GameObject& BuildGameOverPanel(SceneKit& kit, MainController& mc, Transform& ui) {
  RectTransform& panel = kit.Ui("GameOverPop", &ui, {0, 0}, {0, 0});
  // Anchors on opposite corners with a zero sizeDelta make the panel take its parent's full size
  // at any resolution.
  panel.anchorMin = {0, 0};
  panel.anchorMax = {1, 1};
  panel.sizeDelta = {0, 0};
  panel.set_anchoredPosition({0, 0});
  // Its own canvas in the top layer: the dark overlay covers the sprites drawn over the UI too.
  Canvas& layer = panel.gameObject().AddComponent<Canvas>();
  layer.sortingLayerName = "UISort";
  layer.sortingOrder = 500;
  Image& dim = panel.gameObject().AddComponent<Image>();
  dim.sprite = Sprite::Named("ui/white");
  // Alpha starts at 0, so the dim darkens nothing until it is raised.
  dim.color = {0.1f, 0.05f, 0.15f, 0};
  GameOverObj& over = panel.gameObject().AddComponent<GameOverObj>();
  // Made before the card, so it is drawn behind it; at 1250 square it shows past the 800 by 600
  // card on all sides.
  RectTransform& shine = kit.Ui("Shine", &panel, {1250, 1250}, {0, 40});
  Image& shineImage = shine.gameObject().AddComponent<Image>();
  shineImage.sprite = Sprite::Named("ui/shine");
  shineImage.color = {1, 0.82f, 0.45f, 0.55f};
  over.ShineObj = &shine;
  RectTransform& card = kit.Ui("Card", &panel, {800, 600}, {0, 0});
  card.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/panel/small");
  // The title sits in the card's purple header, the reason on the cream below it.
  RectTransform& caption = kit.Ui("OopText", &card, {700, 100}, {0, 242});
  Text& oops = caption.gameObject().AddComponent<Text>();
  oops.text = "Oops!";
  oops.fontSize = 80;
  oops.outline = true;
  oops.outlineColor = {0.25f, 0.1f, 0.4f, 0.9f};
  over.OopText = &caption;
  RectTransform& reason = kit.Ui("Reason", &card, {700, 120}, {0, 90});
  Text& reasonText = reason.gameObject().AddComponent<Text>();
  reasonText.text = "Too much pressing";
  reasonText.fontSize = 60;
  reasonText.color = {0.42f, 0.16f, 0.3f, 1};
  RectTransform& restart = kit.Ui("RestartBtn", &card, {420, 150}, {0, -120});
  Image& face = restart.gameObject().AddComponent<Image>();
  face.sprite = Sprite::Named("ui/button/orange");
  Button& button = restart.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  // The listener holds a Ref and tests it on each press, so it does nothing once the controller is
  // gone.
  Ref<MainController> controller(mc);
  button.onClick.AddListener([controller] {
    if (MainController* m = controller.get()) m->RestartBtn();
  });
  RectTransform& label = kit.Ui("Label", &restart, {380, 120}, {0, 6});
  Text& text = label.gameObject().AddComponent<Text>();
  text.text = "Try again";
  text.fontSize = 60;
  text.outline = true;
  GameObject& caller = kit.Obj("GameOverAds", &panel.transform());
  caller.AddComponent<AdsCaller_Tq>();
  // Switched off on its own, so showing the panel does not also activate the ad caller;
  // AdsCallerObj is the handle for that.
  caller.SetActive(false);
  over.AdsCallerObj = &caller;
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}

}  // namespace fp
