#include "scenes/CompletionPanelBuilder.h"

#include "level/MainController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Image.h"
#include "scenes/SceneKit.h"

namespace fp {

void BuildCompletionPanel(SceneKit& kit, MainController& mc, Transform& ui) {
  RectTransform& panel = kit.Ui("LevelCompObj", &ui, {900, 1100}, {0, 0});
  panel.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/panel");
  RectTransform& place = kit.Ui("GlassPlace", &panel, {400, 500}, {0, 120});
  mc.LevelCompObj = &panel.gameObject();
  mc.GlassPlace = &place.gameObject();
  panel.gameObject().SetActive(false);
}

}  // namespace fp
