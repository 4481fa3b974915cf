/*
 * Lays out the bar and the background button as siblings under `ui`, so each is switched
 * separately, and shares them out by pointer: the menu gets the two objects to switch, the
 * controller gets the button, its tag, the price text and the background sprites. A press on the
 * background button ends in the controller's Bg_Click.
 */
#include "scenes/PlayTopBarBuilder.h"

#include "menu/LockingItemsController.h"
#include "menu/MainmenuObj.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MenuButtons.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {
constexpr int kBackgrounds = 12;
}  // namespace

GameObject& BuildPlayTopBar(SceneKit& kit, Transform& ui, LockingItemsController& lic, MainmenuObj& menu) {
  RectTransform& bar = kit.Ui("PlayTopBar", &ui, {1080, 160}, {0, -90}, {0.5f, 1});
  // It hangs well below the bar's 160 height but is its child, so it is hidden and shown with the
  // bar.
  GameObject& info = MenuButtons::Round(kit, bar, "InfoBtn", {-450, -390}, "ui/icon/info", "");
  bar.gameObject().SetActive(false);
  menu.Items_To_Show.emplace_back(bar.gameObject());

  RectTransform& bgBtn = kit.Ui("BgBtn", &ui, {150, 150}, {-450, -240}, {0.5f, 1});  // a finger's 144 at least
  Image& face = bgBtn.gameObject().AddComponent<Image>();
  face.sprite = Sprite::Named("ui/button/round");
  Button& button = bgBtn.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  // Resolved anew at each press, so a press after the controller is gone does nothing.
  Ref<LockingItemsController> lockRef(lic);
  button.onClick.AddListener([lockRef] {
    if (LockingItemsController* l = lockRef.get()) l->Bg_Click();
  });
  RectTransform& icon = kit.Ui("Icon", &bgBtn, {100, 100}, {0, 4});
  Image& picture = icon.gameObject().AddComponent<Image>();
  picture.sprite = Sprite::Named("ui/icon/background");
  picture.raycastTarget = false;
  RectTransform& tag = kit.Ui("BgCoin", &bgBtn, {176, 64}, {30, -100});
  Image& tagPicture = tag.gameObject().AddComponent<Image>();
  tagPicture.sprite = Sprite::Named("ui/pricetag");
  tagPicture.raycastTarget = false;
  Text& price = MenuButtons::Caption(kit, tag, "50", {24, 2}, 40);
  price.rectTransform().sizeDelta = {120, 60};
  bgBtn.gameObject().SetActive(false);
  menu.BgBtn = &bgBtn.gameObject();
  lic.BgBtn = &button;
  lic.BgCoin = &tag.gameObject();
  lic.BgCoinText = &price;
  // Entry i is background/i, so a position in the list is also the picture's number;
  // BuildBackground starts with number 0.
  for (int i = 0; i < kBackgrounds; ++i) lic.BgSps.push_back(Sprite::Named("background/" + SceneKit::N(i)));
  return info;
}

}  // namespace fp
