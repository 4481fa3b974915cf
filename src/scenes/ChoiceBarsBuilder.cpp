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
#include "platform/ui/StripLayout.h"
#include "scenes/GlassBuilder.h"
#include "scenes/JuiceMakingScene.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

// Button bindings join with the operations they call.
void BuildFruitButtons(SceneKit& kit, MainController& mc, Transform& ui) {
  RectTransform& down = kit.Ui("DownBtns", &ui, {1080, 280}, {0, -303}, kAboveBanner);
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

// A choice bar whose button i calls `choice`(i) on the level controller.
Bar BuildBar(SceneKit& kit, MainController& mc, Transform& ui, const std::string& name, int count,
             const std::string& iconPrefix, bool shown, void (MainController::*choice)(int)) {
  RectTransform& grid = kit.Ui(name, &ui, {1080, 240}, {0, 0}, kAboveBanner);
  grid.pivot = {0.5f, 1};  // anchored y is the bar's top edge: 234 shows it, -200 hides it
  grid.set_anchoredPosition({0, -200});
  Image& back = grid.gameObject().AddComponent<Image>();
  back.sprite = Sprite::Named("ui/white");
  back.color = {1, 1, 1, 0.6f};
  // The shown (unlocked) items sit centred in a row; a longer row scrolls, with an arrow at
  // each edge that has more beyond it.
  StripLayout& strip = grid.gameObject().AddComponent<StripLayout>();
  strip.spacing = kChoiceBarSpacing;
  auto arrow = [&](const std::string& side, float x, bool flip) {
    RectTransform& cue = kit.Ui(name + "More" + side, &grid, {64, 120}, {x, 0});
    Image& picture = cue.gameObject().AddComponent<Image>();
    picture.sprite = Sprite::Named("ui/more");
    picture.raycastTarget = false;
    if (flip) cue.localScale = {-1, 1, 1};
    cue.gameObject().SetActive(false);
    return Ref<GameObject>(cue.gameObject());
  };
  std::vector<Ref<GameObject>> items;
  for (int i = 0; i < count; ++i) {
    RectTransform& item = kit.Ui(name + "Btn" + SceneKit::N(i), &grid, {200, 200}, {0, 0});
    Image& face = item.gameObject().AddComponent<Image>();
    face.sprite = Sprite::Named("ui/button/round");
    Button& button = item.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    Ref<MainController> controller(mc);
    button.onClick.AddListener([controller, choice, i] {
      if (MainController* m = controller.get()) (m->*choice)(i);
    });
    RectTransform& icon = kit.Ui("Icon", &item, {150, 150}, {0, 0});
    Image& picture = icon.gameObject().AddComponent<Image>();
    picture.sprite = Sprite::Named(iconPrefix + SceneKit::N(i) + "/icon");
    picture.raycastTarget = false;
    item.gameObject().SetActive(shown);
    items.emplace_back(item.gameObject());
  }
  // After the items, so the arrows draw over the row's ends.
  strip.moreLeft = arrow("Left", -540 + 36, true);
  strip.moreRight = arrow("Right", 540 - 36, false);
  return {&grid, std::move(items)};
}

// Where each glass shape's rim is in its picture (reference pixels of the 360 x 480 glass,
// from the top): the half-width of the opening and its height. The decoration sits on the
// right edge of the rim, a little in.
struct Rim {
  float halfWidth, y;
};
constexpr Rim kRims[JuiceMakingScene::kGlasses] = {{132, 80}, {86, 34}, {116, 40}, {170, 52},
                                                   {112, 70}, {112, 34}, {112, 74}, {66, 20}};
constexpr float kGlassPictureHalfHeight = 240, kPixelsPerUnit = 96;

// The glass shapes and decorations a choice switches the glasses to.
void AddChoicePictures(MainController& mc) {
  const auto N = SceneKit::N;
  for (int g = 0; g < JuiceMakingScene::kGlasses; ++g) {
    mc.GlassFront.push_back(Sprite::Named("glass/" + N(g) + "/front"));
    mc.GlassBack.push_back(Sprite::Named("glass/" + N(g) + "/back"));
    mc.GlassMask.push_back(Sprite::Named("glass/" + N(g) + "/mask"));
    const Rim& rim = kRims[g];
    mc.DecoPosi.push_back({0.8f * rim.halfWidth / kPixelsPerUnit,
                           GlassBuilder::kGlassCentre + (kGlassPictureHalfHeight - rim.y) / kPixelsPerUnit + 0.2f, -0.1f});
  }
  for (int d = 0; d < JuiceMakingScene::kDecorations; ++d) mc.DecorItems.push_back(Sprite::Named("deco/" + N(d)));
}

}  // namespace

void BuildChoiceBars(SceneKit& kit, MainController& mc, Transform& ui) {
  AddChoicePictures(mc);
  BuildFruitButtons(kit, mc, ui);
  Bar glasses = BuildBar(kit, mc, ui, "GlassBtnGrid", JuiceMakingScene::kGlasses, "glass/", false, &MainController::GlassBtn_Click);
  mc.GlassBtnGrid = glasses.grid;
  mc.GlassGrids = glasses.items;
  mc.GlassContainer = &glasses.grid->gameObject().AddComponent<ScrollingUi>();
  Bar decos = BuildBar(kit, mc, ui, "DecorItemGrid", JuiceMakingScene::kDecorations, "deco/", false,
                      &MainController::GlassDecorBtn_Click);
  mc.DecorItemGrid = decos.grid;
  mc.DecoItemGrids = decos.items;
  mc.DecorContainer = &decos.grid->gameObject().AddComponent<ScrollingUi>();
  Bar creams = BuildBar(kit, mc, ui, "CreamItemGrid", JuiceMakingScene::kCreams, "cream/", true,
                       &MainController::CreamDecoBtn_Click);
  mc.CreamItemGrid = creams.grid;
  mc.creamCont = &creams.grid->gameObject().AddComponent<ScrollingUi>();
  for (auto* scroller : {mc.GlassContainer.get(), mc.DecorContainer.get(), mc.creamCont.get()}) scroller->set_enabled(false);
}

}  // namespace fp
