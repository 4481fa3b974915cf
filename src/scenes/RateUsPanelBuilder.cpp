/*
 * Builds the pop-up and links it both ways: its RateUsObj gets the menu's backdrop and the cross
 * button, and the menu gets the window, left inactive. The cross calls the window's own RateUsObj,
 * the other three buttons call `links`, both through weak references. The menu's parts and the
 * settings object must therefore be built first.
 */
#include "scenes/RateUsPanelBuilder.h"

#include "menu/MainmenuObj.h"
#include "menu/RateUsObj.h"
#include "menu/SettingsObj.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MenuButtons.h"
#include "scenes/MenuOverlayBuilder.h"
#include "scenes/SceneKit.h"

namespace fp {

void BuildRateUsPanel(SceneKit& kit, Transform& ui, MenuParts& menu, SettingsObj& links) {
  RectTransform& window = kit.Ui("RateUsPanel", &ui, {800, 760}, RateUsObj::kWaitingPlace);
  window.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/panel/rate");
  RateUsObj& rate = window.gameObject().AddComponent<RateUsObj>();
  rate._mainPanel = &menu.backdrop;

  Text& title = MenuButtons::Caption(kit, window, "Enjoying the juice?", {0, 10}, 60);
  title.color = {0.36f, 0.24f, 0.55f, 1};
  title.outline = false;
  Text& ask = MenuButtons::Caption(kit, window, "Give us five stars!", {0, -65}, 46);
  ask.color = {0.36f, 0.24f, 0.55f, 1};
  ask.outline = false;

  Ref<SettingsObj> linksRef(links);
  // Takes a member function, so one listener body serves three buttons. The listener copies
  // `linksRef` and `action`, because it outlives this function's locals. The Button is used
  // without a check: pass only objects that carry one.
  auto bind = [&](GameObject& button, void (SettingsObj::*action)()) {
    button.GetComponent<Button>()->onClick.AddListener([linksRef, action] {
      if (SettingsObj* s = linksRef.get()) (s->*action)();
    });
  };
  bind(MenuButtons::Wide(kit, window, "RateBtn", {0, -185}, "ui/button/green", "Rate"), &SettingsObj::RateUsLink);
  GameObject& privacy = MenuButtons::Round(kit, window, "PrivacyBtn", {-290, -290}, "ui/icon/privacy", "");
  // Scaling the whole object shrinks the face and its icon together, keeping both small beside the
  // wide rate button.
  privacy.transform().localScale = {0.7f, 0.7f, 1};
  bind(privacy, &SettingsObj::PrivacyPolicyLink);
  GameObject& more = MenuButtons::Round(kit, window, "MoreGamesBtn", {290, -290}, "ui/icon/more", "");
  more.transform().localScale = {0.7f, 0.7f, 1};
  bind(more, &SettingsObj::MoreGames);

  GameObject& cross = MenuButtons::Cross(kit, window, {360, 330});
  Ref<RateUsObj> rateRef(rate);
  cross.GetComponent<Button>()->onClick.AddListener([rateRef] {
    if (RateUsObj* r = rateRef.get()) r->Crossbtn();
  });
  rate.CrossBtn = &cross;
  window.gameObject().SetActive(false);
  menu.menu.RateUsPanel = &window.gameObject();
}

}  // namespace fp
