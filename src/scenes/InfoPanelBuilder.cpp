/*
 * Builds a dim cover holding a card with four link buttons and a cross, then wires it to its two
 * openers. Each link press runs one PopPanel method, while opening and closing only toggle the
 * cover and, for the menu, the backdrop. The menu parts and both opener buttons must exist before
 * this runs, because listeners are added to them here.
 */
#include "scenes/InfoPanelBuilder.h"

#include "core/SoundManagerObj.h"
#include "menu/MainmenuObj.h"
#include "menu/PopPanel.h"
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
namespace {

// The method pointer lets one listener body serve all four links. The object passed in must
// already have a Button, since the result of GetComponent is used without a test.
void Bind(GameObject& button, PopPanel& info, void (PopPanel::*action)()) {
  Ref<PopPanel> ref(info);
  button.GetComponent<Button>()->onClick.AddListener([ref, action] {
    if (PopPanel* p = ref.get()) (p->*action)();
  });
}

// Over the menu the backdrop comes up too: it hides the menu's pictures that draw above the UI.
void BindOpener(GameObject& opener, GameObject& panel, GameObject* backdrop) {
  Ref<GameObject> ref(panel);
  // The backdrop may be null, as it is for the play screen's opener; the listener then shows only
  // the panel.
  Ref<GameObject> backdropRef(backdrop);
  opener.GetComponent<Button>()->onClick.AddListener([ref, backdropRef] {
    if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayRandomClick();
    if (GameObject* b = backdropRef.get()) b->SetActive(true);
    if (GameObject* p = ref.get()) p->SetActive(true);
  });
}

}  // namespace

void BuildInfoPanel(SceneKit& kit, Transform& ui, MenuParts& menu, GameObject& playOpener) {
  // The dim cover holds every press outside the card while the panel is open.
  RectTransform& cover = kit.Ui("InfoPanel", &ui, {0, 0}, {0, 0});
  cover.anchorMin = {0, 0};
  cover.anchorMax = {1, 1};
  cover.sizeDelta = {0, 0};
  Image& dim = cover.gameObject().AddComponent<Image>();
  dim.sprite = Sprite::Named("ui/white");
  dim.color = {0.08f, 0.04f, 0.16f, 0.5f};

  RectTransform& panel = kit.Ui("Card", &cover, {860, 780}, {0, 60});
  Image& card = panel.gameObject().AddComponent<Image>();
  card.sprite = Sprite::Named("ui/panel");
  // With alpha 0 the card's own picture is not seen, so the links appear to lie directly on the
  // dim cover.
  card.color = {1, 1, 1, 0};
  PopPanel& info = panel.gameObject().AddComponent<PopPanel>();
  info.MainmenuPanel = &menu.menu.gameObject();
  RectTransform& ribbon = kit.Ui("Ribbon", &panel, {640, 136}, {0, 360});
  ribbon.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/ribbon");
  MenuButtons::Caption(kit, ribbon, "Info", {0, 14}, 68);

  const struct {
    const char* name;
    const char* icon;
    const char* caption;
    void (PopPanel::*action)();
  } links[] = {{"RateBtn", "ui/icon/rate", "Rate us", &PopPanel::RateUsLink},
               {"PrivacyBtn", "ui/icon/privacy", "Privacy", &PopPanel::PrivacyPolicyLink},
               {"TermsBtn", "ui/icon/terms", "Terms", &PopPanel::termUse},
               {"MoreGamesBtn", "ui/icon/more", "More games", &PopPanel::MoreGames}};
  for (int i = 0; i < 4; ++i) {
    // Even indexes go left and odd ones right, and the first two form the upper row: link 2 lands
    // at (-190, -160), link 3 at (190, -160).
    const float x = i % 2 == 0 ? -190.0f : 190.0f;
    const float y = i < 2 ? 130.0f : -160.0f;
    GameObject& button = MenuButtons::Round(kit, panel, links[i].name, {x, y}, links[i].icon, "");
    // The caption is a child of the card, not of the button, so its position repeats the button's
    // with 110 taken off: 20 for the upper row, -270 for the lower.
    Text& caption = MenuButtons::Caption(kit, panel, links[i].caption, {x, y - 110}, 44);
    caption.rectTransform().sizeDelta = {360, 70};
    caption.color = {0.36f, 0.24f, 0.55f, 1};
    caption.outline = false;
    Bind(button, info, links[i].action);
  }
  GameObject& cross = MenuButtons::Cross(kit, panel, {385, 340});
  cross.transform().localScale = {1, 1, 1};
  Ref<GameObject> coverRef(cover.gameObject());
  Ref<GameObject> backdropRef(menu.backdrop);
  // One close handler serves both openers. It hides the backdrop even when the play screen opened
  // the panel, though that opener never shows it.
  cross.GetComponent<Button>()->onClick.AddListener([coverRef, backdropRef] {
    if (SoundManagerObj* sm = SoundManagerObj::instance.get()) sm->PlayPanelClose();
    if (GameObject* c = coverRef.get()) c->SetActive(false);
    if (GameObject* b = backdropRef.get()) b->SetActive(false);
  });

  cover.gameObject().SetActive(false);
  BindOpener(menu.infoButton, cover.gameObject(), &menu.backdrop);
  BindOpener(playOpener, cover.gameObject(), nullptr);
}

}  // namespace fp
