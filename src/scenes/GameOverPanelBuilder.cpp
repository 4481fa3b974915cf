#include "scenes/GameOverPanelBuilder.h"

#include "ads/AdsCaller_Tq.h"
#include "level/GameOverObj.h"
#include "level/MainController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace fp {

GameObject& BuildGameOverPanel(SceneKit& kit, MainController& mc, Transform& ui) {
  RectTransform& panel = kit.Ui("GameOverPop", &ui, {0, 0}, {0, 0});
  panel.anchorMin = {0, 0};
  panel.anchorMax = {1, 1};
  panel.sizeDelta = {0, 0};
  panel.set_anchoredPosition({0, 0});
  Image& dim = panel.gameObject().AddComponent<Image>();
  dim.sprite = Sprite::Named("ui/white");
  dim.color = {0.1f, 0.05f, 0.15f, 0};
  GameOverObj& over = panel.gameObject().AddComponent<GameOverObj>();
  RectTransform& shine = kit.Ui("Shine", &panel, {900, 900}, {0, 250});
  Image& shineImage = shine.gameObject().AddComponent<Image>();
  shineImage.sprite = Sprite::Named("ui/wheel/segment");
  shineImage.color = {1, 0.9f, 0.5f, 0.35f};
  over.ShineObj = &shine;
  RectTransform& card = kit.Ui("Card", &panel, {800, 600}, {0, 0});
  card.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/panel/small");
  RectTransform& caption = kit.Ui("OopText", &card, {700, 160}, {0, 150});
  Text& oops = caption.gameObject().AddComponent<Text>();
  oops.text = "Oops! Too much pressing";
  oops.fontSize = 64;
  oops.color = {0.85f, 0.2f, 0.25f, 1};
  over.OopText = &caption;
  RectTransform& restart = kit.Ui("RestartBtn", &card, {420, 150}, {0, -140});
  Image& face = restart.gameObject().AddComponent<Image>();
  face.sprite = Sprite::Named("ui/button/orange");
  Button& button = restart.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  Ref<MainController> controller(mc);
  button.onClick.AddListener([controller] {
    if (MainController* m = controller.get()) m->RestartBtn();
  });
  RectTransform& label = kit.Ui("Label", &restart, {380, 120}, {0, 0});
  Text& text = label.gameObject().AddComponent<Text>();
  text.text = "Try again";
  text.fontSize = 60;
  text.outline = true;
  GameObject& caller = kit.Obj("GameOverAds", &panel.transform());
  caller.AddComponent<AdsCaller_Tq>();
  caller.SetActive(false);
  over.AdsCallerObj = &caller;
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}

}  // namespace fp
