#include "scenes/ChoiceBarsBuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "level/BtnValueObj.h"
#include "level/MainController.h"
#include "level/ScrollingUi.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/GlassBuilder.h"
#include "scenes/JuiceMakingScene.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

// Button bindings join with the operations they call.
void BuildFruitButtons(SceneKit& kit, MainController& mc, Transform& ui) {
  RectTransform& down = kit.Ui("DownBtns", &ui, {1080, 280}, {0, 150}, {0.5f, 0});
  mc.DownBtns = &down;
  for (int b = 0; b < 3; ++b) {
    RectTransform& btn = kit.Ui("FruitBtn" + SceneKit::N(b), &down, {240, 240}, {-330.0f + 330.0f * static_cast<float>(b), 0});
    Image& face = btn.gameObject().AddComponent<Image>();
    face.sprite = Sprite::Named("ui/circle");
    face.color = {1, 1, 1, 0.85f};
    Button& button = btn.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    Ref<MainController> controller(mc);
    button.onClick.AddListener([controller] {
      if (MainController* m = controller.get()) m->Fruitbtn_Click();
    });
    btn.gameObject().AddComponent<BtnValueObj>().BtnNum = b;
    RectTransform& icon = kit.Ui("Icon", &btn, {210, 210}, {0, 0});
    Image& picture = icon.gameObject().AddComponent<Image>();
    picture.sprite = Sprite::Named("fruit/" + std::string(JuiceMakingScene::kFruits[static_cast<std::size_t>(b)]) + "/button");
    picture.raycastTarget = false;
    mc.AllBtns.emplace_back(btn.gameObject());
  }
}

struct Bar {
  RectTransform* grid;
  std::vector<Ref<GameObject>> items;
};

Bar BuildBar(SceneKit& kit, Transform& ui, const std::string& name, int count, const std::string& iconPrefix, bool shown) {
  RectTransform& grid = kit.Ui(name, &ui, {1080, 240}, {0, 0}, {0.5f, 0});
  grid.pivot = {0.5f, 1};  // anchored y is the bar's top edge: 234 shows it, -200 hides it
  grid.set_anchoredPosition({0, -200});
  Image& back = grid.gameObject().AddComponent<Image>();
  back.sprite = Sprite::Named("ui/white");
  back.color = {1, 1, 1, 0.6f};
  std::vector<Ref<GameObject>> items;
  for (int i = 0; i < count; ++i) {
    RectTransform& item = kit.Ui(name + "Btn" + SceneKit::N(i), &grid, {200, 200}, {ChoiceBarItemX(i), 0});
    Image& face = item.gameObject().AddComponent<Image>();
    face.sprite = Sprite::Named("ui/button/round");
    item.gameObject().AddComponent<Button>().targetGraphic = &face;
    RectTransform& icon = kit.Ui("Icon", &item, {150, 150}, {0, 0});
    Image& picture = icon.gameObject().AddComponent<Image>();
    picture.sprite = Sprite::Named(iconPrefix + SceneKit::N(i) + "/icon");
    picture.raycastTarget = false;
    item.gameObject().SetActive(shown);
    items.emplace_back(item.gameObject());
  }
  return {&grid, std::move(items)};
}

// The glass shapes and decorations a choice switches the glasses to.
void AddChoicePictures(MainController& mc) {
  const auto N = SceneKit::N;
  for (int g = 0; g < JuiceMakingScene::kGlasses; ++g) {
    mc.GlassFront.push_back(Sprite::Named("glass/" + N(g) + "/front"));
    mc.GlassBack.push_back(Sprite::Named("glass/" + N(g) + "/back"));
    mc.GlassMask.push_back(Sprite::Named("glass/" + N(g) + "/mask"));
    // On the rim, a little lower on the taller shapes.
    mc.DecoPosi.push_back({1.15f, GlassBuilder::kGlassCentre + 2.45f - 0.04f * static_cast<float>(g % 4), -0.1f});
  }
  for (int d = 0; d < JuiceMakingScene::kDecorations; ++d) mc.DecorItems.push_back(Sprite::Named("deco/" + N(d)));
}

}  // namespace

void BuildChoiceBars(SceneKit& kit, MainController& mc, Transform& ui) {
  AddChoicePictures(mc);
  BuildFruitButtons(kit, mc, ui);
  Bar glasses = BuildBar(kit, ui, "GlassBtnGrid", JuiceMakingScene::kGlasses, "glass/", false);
  mc.GlassBtnGrid = glasses.grid;
  mc.GlassGrids = glasses.items;
  mc.GlassContainer = &glasses.grid->gameObject().AddComponent<ScrollingUi>();
  Bar decos = BuildBar(kit, ui, "DecorItemGrid", JuiceMakingScene::kDecorations, "deco/", false);
  mc.DecorItemGrid = decos.grid;
  mc.DecoItemGrids = decos.items;
  mc.DecorContainer = &decos.grid->gameObject().AddComponent<ScrollingUi>();
  Bar creams = BuildBar(kit, ui, "CreamItemGrid", JuiceMakingScene::kCreams, "cream/", true);
  mc.CreamItemGrid = creams.grid;
  mc.creamCont = &creams.grid->gameObject().AddComponent<ScrollingUi>();
  for (auto* scroller : {mc.GlassContainer.get(), mc.DecorContainer.get(), mc.creamCont.get()}) scroller->set_enabled(false);
}

}  // namespace fp
