#include "scenes/JuiceMakingScene.h"

#include <string>

#include "art/FruitPalette.h"
#include "level/BtnValueObj.h"
#include "core/SoundManagerObj.h"
#include "level/CutterCOl.h"
#include "level/GameOverObj.h"
#include "level/HandObj.h"
#include "result/CoinsCheck.h"
#include "result/MoveCoins.h"
#include "ads/AdsCaller_Tq.h"
#include "platform/ui/Text.h"
#include "level/LockingItemsController.h"
#include "level/MainController.h"
#include "level/MainmenuObj.h"
#include "level/ScrollingUi.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace fp {
namespace {

// Layout, in world units (y up, the screen shows y -10..10 and x -5.6..5.6).
constexpr float kHandRestY = 3.94f;     // the press hand's rest height
constexpr float kGlassCentre = -4.13f;  // glass pictures inside a glass group, local y
constexpr float kOrderGlassScale = 0.35f;
constexpr float kBubbleGlassScale = 0.45f;
constexpr float kWorkingGlassScale = 0.8f;
// A juice body's level (its local y) runs from kEmptyJuiceY (surface at the glass bottom) to
// about -4.95 (surface just under the rim); the surface sits kJuiceTopOffset above the level.
constexpr float kJuiceTopOffset = 2.9f;
constexpr float kEmptyJuiceY = -9.53f;
// Juice rise per cutting step is rate x phase factor x 0.023: a layer fills in about 2 s.
constexpr float kRiseRate = 2.0f;
constexpr float kFruitSize = 2.6f;  // the fruit in the press hand, world units
// Choice bars: item centres along the strip, reference pixels.
constexpr float kBarFirstX = -345, kBarStep = 230;

std::string N(int i) { return std::to_string(i); }

Color Juice(int fruit) {
  const art::FruitInfo& f = art::FruitPalette::All()[static_cast<std::size_t>(fruit)];
  return {f.juice.r, f.juice.g, f.juice.b, f.juice.a};
}

GameObject& Obj(Scene& s, const std::string& name, Transform* parent, Vector3 pos = {}) {
  GameObject& go = s.CreateObject(name, parent);
  go.transform().localPosition = pos;
  return go;
}

SpriteRenderer& Sprite_(GameObject& go, std::string_view sprite, int order, std::string layer = "Default") {
  SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
  if (!sprite.empty()) r.sprite = Sprite::Named(sprite);
  r.sortingOrder = order;
  r.sortingLayerName = std::move(layer);
  return r;
}

ParticleSystem& Particles(GameObject& go, float speed, float gravity, int order) {
  ParticleSystem& p = go.AddComponent<ParticleSystem>();
  p.sprite = Sprite::Named("ui/particle");
  p.startSpeed = speed;
  p.gravityModifier = gravity;
  p.sortingOrder = order;
  return p;
}

RectTransform& Ui(Scene& s, const std::string& name, Transform* parent, Vector2 size, Vector2 pos,
                  Vector2 anchor = {0.5f, 0.5f}) {
  GameObject& go = s.CreateUIObject(name, parent);
  RectTransform& rt = *go.rectTransform();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.sizeDelta = size;
  rt.set_anchoredPosition(pos);
  return rt;
}

// A glass group: back, masked juice bodies (one per fruit, each with its top surface as first
// child), front, decoration and cream toppings. Orders start at `order`.
struct GlassParts {
  Ref<SpriteRenderer> front, back, mask, deco;
  std::vector<Ref<GameObject>> juices, creams;
};

GlassParts BuildGlass(Scene& s, Transform& group, const std::string& prefix, int order, const std::string& layer,
                      bool juiceFilled) {
  GlassParts g;
  g.back = &Sprite_(Obj(s, prefix + "GlassBack", &group, {0, kGlassCentre}), "glass/1/back", order, layer);
  GameObject& maskObj = Obj(s, prefix + "GlassMask", &group, {0, kGlassCentre});
  SpriteRenderer& maskPicture = Sprite_(maskObj, "glass/1/mask", order + 1, layer);
  maskPicture.color = Color::clear();  // the mask's shape only; it is not drawn
  g.mask = &maskPicture;
  SpriteMask& mask = maskObj.AddComponent<SpriteMask>();
  mask.sprite = Sprite::Named("glass/1/mask");
  mask.isCustomRangeActive = true;
  mask.backSortingLayerName = mask.frontSortingLayerName = layer;
  mask.backSortingOrder = order + 1;
  mask.frontSortingOrder = order + 17;

  // Each juice body is an empty object whose local y is the juice level: its first child is
  // the top surface at the level's top edge, its second the liquid, reaching well below the
  // glass so the mask shows it from the glass bottom up to the surface.
  GameObject& juices = Obj(s, prefix + "Juices", &group);
  for (std::size_t i = 0; i < JuiceMakingScene::kFruits.size(); ++i) {
    const std::string id(JuiceMakingScene::kFruits[i]);
    const Color colour = Juice(static_cast<int>(i));
    GameObject& body = Obj(s, prefix + "Juice_" + id, &juices.transform(), {0, juiceFilled ? -4.989996f : kEmptyJuiceY});
    GameObject& top = Obj(s, prefix + "JuiceTop_" + id, &body.transform(), {0, kJuiceTopOffset});
    SpriteRenderer& t = Sprite_(top, "juice/top", order + 3, layer);
    t.drawMode = SpriteDrawMode::Sliced;
    t.size = {3.3f, 0.5f};
    t.color = {std::min(1.0f, colour.r * 1.12f + 0.05f), std::min(1.0f, colour.g * 1.12f + 0.05f),
               std::min(1.0f, colour.b * 1.12f + 0.05f), 1};
    t.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    top.SetActive(false);
    GameObject& liquid = Obj(s, prefix + "JuiceBody_" + id, &body.transform(), {0, kJuiceTopOffset - 2.5f});
    SpriteRenderer& r = Sprite_(liquid, "juice/body", order + 2, layer);
    r.drawMode = SpriteDrawMode::Sliced;
    r.size = {3.3f, 5.0f};
    r.color = colour;
    r.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    body.SetActive(false);
    g.juices.emplace_back(body);
  }
  g.front = &Sprite_(Obj(s, prefix + "GlassFront", &group, {0, kGlassCentre}), "glass/1/front", order + 18, layer);
  GameObject& deco = Obj(s, prefix + "Decoration", &group, {1.2f, kGlassCentre + 2.4f, -0.1f});
  g.deco = &Sprite_(deco, "deco/0", order + 19, layer);
  GameObject& creams = Obj(s, prefix + "Creams", &group, {0, kGlassCentre + 2.75f});
  for (int c = 0; c < JuiceMakingScene::kCreams; ++c) {
    GameObject& cream = Obj(s, prefix + "Cream" + N(c), &creams.transform());
    Sprite_(cream, "cream/" + N(c), order + 20, layer);
    cream.SetActive(false);
    g.creams.emplace_back(cream);
  }
  return g;
}

}  // namespace

void JuiceMakingScene::Build(Scene& s) {
  const int fruitCount = static_cast<int>(kFruits.size());

  GameObject& background = Obj(s, "Background", nullptr);
  SpriteRenderer& bg = Sprite_(background, "ui/white", -10, "Background");
  bg.drawMode = SpriteDrawMode::Sliced;
  bg.size = {11.25f, 20};
  bg.color = {1.0f, 0.93f, 0.80f, 1};

  GameObject& gamePlay = Obj(s, "GamePlay", nullptr);
  GameObject& controllerObj = Obj(s, "MainController", nullptr);
  MainController& mc = controllerObj.AddComponent<MainController>();
  mc.gamePlayObj = &gamePlay;
  Transform& play = gamePlay.transform();

  // Machines, each with its scrolling belt; machine 0 stands in the scene by default.
  GameObject& machines = Obj(s, "Machines", &play, {0, 2.0f});
  for (int m = 0; m < kMachines; ++m) {
    GameObject& machine = Obj(s, "Machine" + N(m), &machines.transform());
    Sprite_(machine, "machine/" + N(m), 0);
    Sprite_(Obj(s, "Belt" + N(m), &machine.transform(), {0, -3.2f}), "machine/" + N(m) + "/belt", 1);
    machine.SetActive(m == 0);
    mc.AllMachines.emplace_back(machine);
  }

  GameObject& blade = Obj(s, "CutterBlade", &play, {0, -2.1f});
  Sprite_(blade, "machine/blade", 8);
  BoxCollider2D& bladeBox = blade.AddComponent<BoxCollider2D>();
  bladeBox.size = {3.6f, 0.5f};
  bladeBox.isTrigger = true;
  mc._CutterCOl = &blade.AddComponent<CutterCOl>();
  mc.Cutterblade = &blade;

  // The press hand, with every fruit it can carry (only the one in the machine is shown), and
  // the own hands of machines 3 and 5, which ride along with it.
  GameObject& hand = Obj(s, "PressHand", &play, {0, kHandRestY});
  Sprite_(hand, "hand/0", 10);
  mc._HandObj = &hand.transform();
  HandObj& press = hand.AddComponent<HandObj>();
  for (int f = 0; f < fruitCount; ++f) {
    const std::string id(kFruits[static_cast<std::size_t>(f)]);
    GameObject& fruit = Obj(s, id, &hand.transform(), {0, -3.6f});
    SpriteRenderer& picture = Sprite_(fruit, "fruit/" + id, 9);
    picture.drawMode = SpriteDrawMode::Sliced;  // cutting shortens it
    picture.size = {kFruitSize, kFruitSize};
    fruit.AddComponent<BoxCollider2D>().size = {kFruitSize, kFruitSize};
    fruit.SetActive(false);
    mc.HandFruits.emplace_back(fruit);
    mc.BtnsSprites.push_back(Sprite::Named("fruit/" + id + "/button"));
    mc.AllLimitLineFruits.push_back(Sprite::Named("fruit/" + id + "/limit"));
    mc.SpinFruitImgs.push_back(Sprite::Named("fruit/" + id + "/wheel"));
    mc.juiceColors.push_back(Juice(f));
    mc.GlassFill_Val.push_back(kRiseRate);
  }
  for (int machine : {3, 5}) {
    GameObject& own = Obj(s, "Hand" + N(machine + 1) + "Machine", &hand.transform());
    Sprite_(own, "machine/" + N(machine) + "/hand", 11);
    Sprite_(Obj(s, "Hand" + N(machine + 1) + "Skin", &own.transform(), {0, -2.6f}), "hand/0", 12);
    own.SetActive(false);
    (machine == 3 ? mc.Hand4Machine : mc.Hand6Machine) = &own;
  }
  for (int h = 0; h < kHands; ++h) {
    mc.HandSps1.push_back(Sprite::Named("hand/" + N(h)));
    mc.HandSps2.push_back(Sprite::Named("hand/" + N(h)));
  }

  // The working glass under the machine's spout.
  GameObject& glass = Obj(s, "Glass", &play, {0, -5.0f - kGlassCentre * kWorkingGlassScale});
  glass.transform().localScale = {kWorkingGlassScale, kWorkingGlassScale, 1};
  GlassParts working = BuildGlass(s, glass.transform(), "", 2, "Default", false);
  mc.glassMain = &glass;
  mc.MainGlassMainImg = working.front;
  mc.MainGlassBack = working.back;
  mc.MainGlassMask = working.mask;
  mc.GlassDecorItem = working.deco;
  working.deco->gameObject().SetActive(false);
  mc.All_GlassJuices = working.juices;
  mc.AllGlassCreams = working.creams;

  // Limit lines on the working glass, one per order kind, with the layers' fruit icons.
  auto limitLine = [&](const std::string& name, std::initializer_list<float> heights) {
    GameObject& line = Obj(s, name, &glass.transform());
    std::vector<Ref<SpriteRenderer>> icons;
    int k = 1;
    for (float y : heights) {
      GameObject& mark = Obj(s, name + "Mark" + N(k), &line.transform(), {0, y});
      SpriteRenderer& r = Sprite_(mark, "ui/white", 21);
      r.drawMode = SpriteDrawMode::Sliced;
      r.size = {3.4f, 0.06f};
      r.color = {1, 1, 1, 0.8f};
      icons.emplace_back(&Sprite_(Obj(s, name + "Fruit" + N(k), &line.transform(), {2.3f, y}), "", 22));
      ++k;
    }
    line.SetActive(false);
    return std::pair<GameObject*, std::vector<Ref<SpriteRenderer>>>(&line, icons);
  };
  // The marks stand where each layer's surface ends (its threshold plus the surface offset).
  auto single = limitLine("SingleLimitLine", {-4.95f + kJuiceTopOffset});
  mc.SingleLimitLineObj = single.first;
  mc.SingleFruitImg = single.second[0];
  auto twoLayers = limitLine("DoubleLimitLine", {-6.37f + kJuiceTopOffset, -4.95f + kJuiceTopOffset});
  mc.DoubleLimitLineObj = twoLayers.first;
  mc.DoubFruitImg1 = twoLayers.second[0];
  mc.DoubFruitImg2 = twoLayers.second[1];
  auto threeLayers = limitLine("TripleLimitLine", {-7.14f + kJuiceTopOffset, -6.2f + kJuiceTopOffset, -4.95f + kJuiceTopOffset});
  mc.TripleLimitLineObj = threeLayers.first;
  mc.TripFruitImg1 = threeLayers.second[0];
  mc.TripFruitImg2 = threeLayers.second[1];
  mc.TripFruitImg3 = threeLayers.second[2];

  // The order glass: the customer's order, top right.
  GameObject& order = Obj(s, "OrderGlass", &play, {3.6f, 9.6f});
  order.transform().localScale = {kOrderGlassScale, kOrderGlassScale, 1};
  GlassParts ordered = BuildGlass(s, order.transform(), "Ref", 30, "Default", true);
  mc.RefGlassMainImg = ordered.front;
  mc.RefGlassBack = ordered.back;
  mc.RefGlassMask = ordered.mask;
  mc.RefDecoFruit = ordered.deco;
  mc.All_ReferGlassJuices = ordered.juices;
  mc.Ref_AllGlassCreams = ordered.creams;

  for (int g = 0; g < kGlasses; ++g) {
    mc.GlassFront.push_back(Sprite::Named("glass/" + N(g) + "/front"));
    mc.GlassBack.push_back(Sprite::Named("glass/" + N(g) + "/back"));
    mc.GlassMask.push_back(Sprite::Named("glass/" + N(g) + "/mask"));
    // On the rim, a little lower on the taller shapes.
    mc.DecoPosi.push_back({1.15f, kGlassCentre + 2.45f - 0.04f * static_cast<float>(g % 4), -0.1f});
  }
  for (int d = 0; d < kDecorations; ++d) mc.DecorItems.push_back(Sprite::Named("deco/" + N(d)));

  // Cream machine and the particle effects.
  GameObject& cone = Obj(s, "CreamMachine", &play, {0, 4.6f});
  Sprite_(cone, "cream/machine", 25);
  cone.SetActive(false);
  mc.ConeMachine = &cone;
  GameObject& creamPar = Obj(s, "CreamPar", &cone.transform(), {0, -2.5f});
  Particles(creamPar, 1.5f, 2, 26).startColor = Color::white();
  mc.CreamPar = &creamPar;
  mc.CreamColor = {{1.0f, 0.97f, 0.88f, 1}, {1.0f, 0.72f, 0.80f, 1}, {0.55f, 0.36f, 0.24f, 1}, {0.70f, 0.93f, 0.78f, 1}};
  for (int i = 0; i < 3; ++i) {
    mc.FruitPar.emplace_back(&Particles(Obj(s, "FruitPar" + N(i), &play, {-1.0f + static_cast<float>(i), -1.8f}), 4, 6, 13));
  }
  mc.MainFruitPar = &Particles(Obj(s, "MainFruitPar", &play, {0, -2.0f}), 3, 5, 13);
  mc.JuicePar = &Particles(Obj(s, "JuicePar", &play, {0, -2.7f}), 0.5f, 9, 3);
  mc.JuicePar->startLifetime = 0.45f;  // the stream ends in the glass
  mc.GlassPar = &Particles(Obj(s, "GlassPar", &play, {0, -3.3f}), 2, 4, 14);
  mc.GlassPar->startLifetime = 0.4f;

  // The menu overlay and its order bubble.
  GameObject& menu = Obj(s, "MainMenu", nullptr);
  MainmenuObj& mm = menu.AddComponent<MainmenuObj>();
  GameObject& bubble = Obj(s, "OrderBubble", &menu.transform(), {2.6f, 5.6f});
  bubble.transform().localScale = {0.75f, 0.75f, 1};
  Sprite_(bubble, "ui/bubble", 0, "UISort");
  GameObject& bubbleGlass = Obj(s, "BubbleGlass", &menu.transform(), {2.6f, 5.9f - kGlassCentre * kBubbleGlassScale});
  bubbleGlass.transform().localScale = {kBubbleGlassScale, kBubbleGlassScale, 1};
  GlassParts bubbleParts = BuildGlass(s, bubbleGlass.transform(), "Menu", 2, "UISort", true);
  mm.Mainmenu_RefGlassMainImg = bubbleParts.front;
  mm.Mainmenu_RefGlassBack = bubbleParts.back;
  mm.Mainmenu_RefGlassMask = bubbleParts.mask;
  mm.Mainmenu_RefDecoFruit = bubbleParts.deco;
  mm.Mainmenu_All_ReferGlassJuices = bubbleParts.juices;
  mm.Mainmenu_Ref_AllGlassCreams = bubbleParts.creams;
  mc._MainmenuObj = &mm;

  // The UI: fruit buttons, the choice bars (below the screen until they slide in) and the
  // completion panel's slot. Button bindings join with the operations they call.
  Canvas& canvas = Canvas::Create(s, "Canvas");
  Transform& ui = canvas.transform();
  RectTransform& down = Ui(s, "DownBtns", &ui, {1080, 280}, {0, 150}, {0.5f, 0});
  mc.DownBtns = &down;
  for (int b = 0; b < 3; ++b) {
    RectTransform& btn = Ui(s, "FruitBtn" + N(b), &down, {240, 240}, {-330.0f + 330.0f * static_cast<float>(b), 0});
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
    RectTransform& icon = Ui(s, "Icon", &btn, {210, 210}, {0, 0});
    Image& picture = icon.gameObject().AddComponent<Image>();
    picture.sprite = Sprite::Named("fruit/" + std::string(kFruits[static_cast<std::size_t>(b)]) + "/button");
    picture.raycastTarget = false;
    mc.AllBtns.emplace_back(btn.gameObject());
  }

  auto bar = [&](const std::string& name, int count, const std::string& iconPrefix, bool shown) {
    RectTransform& grid = Ui(s, name, &ui, {1080, 240}, {0, 0}, {0.5f, 0});
    grid.pivot = {0.5f, 1};  // anchored y is the bar's top edge: 234 shows it, -200 hides it
    grid.set_anchoredPosition({0, -200});
    Image& back = grid.gameObject().AddComponent<Image>();
    back.sprite = Sprite::Named("ui/white");
    back.color = {1, 1, 1, 0.6f};
    std::vector<Ref<GameObject>> items;
    for (int i = 0; i < count; ++i) {
      RectTransform& item = Ui(s, name + "Btn" + N(i), &grid, {200, 200}, {kBarFirstX + kBarStep * static_cast<float>(i), 0});
      Image& face = item.gameObject().AddComponent<Image>();
      face.sprite = Sprite::Named("ui/button/round");
      item.gameObject().AddComponent<Button>().targetGraphic = &face;
      RectTransform& icon = Ui(s, "Icon", &item, {150, 150}, {0, 0});
      Image& picture = icon.gameObject().AddComponent<Image>();
      picture.sprite = Sprite::Named(iconPrefix + N(i) + "/icon");
      picture.raycastTarget = false;
      item.gameObject().SetActive(shown);
      items.emplace_back(item.gameObject());
    }
    return std::pair<RectTransform*, std::vector<Ref<GameObject>>>(&grid, items);
  };
  auto glasses = bar("GlassBtnGrid", kGlasses, "glass/", false);
  mc.GlassBtnGrid = glasses.first;
  mc.GlassGrids = glasses.second;
  mc.GlassContainer = &glasses.first->gameObject().AddComponent<ScrollingUi>();
  auto decos = bar("DecorItemGrid", kDecorations, "deco/", false);
  mc.DecorItemGrid = decos.first;
  mc.DecoItemGrids = decos.second;
  mc.DecorContainer = &decos.first->gameObject().AddComponent<ScrollingUi>();
  auto creams = bar("CreamItemGrid", kCreams, "cream/", true);
  mc.CreamItemGrid = creams.first;
  mc.creamCont = &creams.first->gameObject().AddComponent<ScrollingUi>();
  for (auto* scroller : {mc.GlassContainer.get(), mc.DecorContainer.get(), mc.creamCont.get()}) scroller->set_enabled(false);

  RectTransform& panel = Ui(s, "LevelCompObj", &ui, {900, 1100}, {0, 0});
  panel.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/panel");
  RectTransform& place = Ui(s, "GlassPlace", &panel, {400, 500}, {0, 120});
  mc.LevelCompObj = &panel.gameObject();
  mc.GlassPlace = &place.gameObject();
  panel.gameObject().SetActive(false);

  GameObject& adsObj = Obj(s, "AdsCallerMid", nullptr);
  mc.AdsCallerMid = &adsObj.AddComponent<AdsCallerMid>();

  BuildSound(s);
  BuildGuideHands(s, ui);
  BuildCoinBar(s, ui);
  press.GameOverPop = &BuildGameOver(s, ui, mc);
  RectTransform& hint = Ui(s, "PressHint", &ui, {520, 120}, {0, 520});
  Text& hintText = hint.gameObject().AddComponent<Text>();
  hintText.text = "Hold to press!";
  hintText.fontSize = 64;
  hintText.outline = true;
  hint.gameObject().SetActive(false);
  press.Indi = &hint.gameObject();
  RectTransform& pointer = Ui(s, "PressHandHint", &ui, {200, 200}, {0, 300});
  pointer.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/icon/hand_pointer");
  pointer.gameObject().SetActive(false);
  press.HandIndi = &pointer.gameObject();
}

void JuiceMakingScene::BuildCoinBar(Scene& s, Transform& ui) {
  RectTransform& bar = Ui(s, "CoinBar", &ui, {360, 110}, {-330, -90}, {0.5f, 1});
  bar.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/coinbar");
  RectTransform& icon = Ui(s, "CoinIcon", &bar, {100, 100}, {-120, 0});
  icon.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/coin");
  RectTransform& label = Ui(s, "CoinText", &bar, {220, 90}, {40, 0});
  Text& text = label.gameObject().AddComponent<Text>();
  text.fontSize = 56;
  text.outline = true;
  RectTransform& flying = Ui(s, "FlyingCoins", &ui, {1080, 1920}, {0, 0});
  RectTransform& coin = Ui(s, "FlyingCoin", &flying, {90, 90}, {0, 0});
  coin.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/coin");
  coin.localScale = {0.2f, 0.2f, 1};
  coin.gameObject().AddComponent<MoveCoins>().target = &icon;
  coin.gameObject().SetActive(false);
  GameObject& burst = Obj(s, "CoinReleasePar", nullptr, {-3.4f, 9.0f});
  ParticleSystem& spend = Particles(burst, 3, 2, 60);
  spend.sprite = Sprite::Named("ui/coin");
  spend.burstCount = 12;
  spend.rateOverTime = 0;
  spend.loop = false;
  spend.startSize = 0.35f;
  spend.sortingLayerName = "UISort";

  CoinsCheck& wallet = bar.gameObject().AddComponent<CoinsCheck>();
  wallet.CoinBarText = &text;
  wallet.CoinRelease_Par = &spend;
  wallet.parent = &flying;
  wallet.coin = &coin.gameObject();
  wallet.startingPosition = {0, 200, 0};
  wallet.randomDifference = 160;
  wallet.totalNumOfCoins = 6;
}

GameObject& JuiceMakingScene::BuildGameOver(Scene& s, Transform& ui, MainController& mc) {
  RectTransform& panel = Ui(s, "GameOverPop", &ui, {0, 0}, {0, 0});
  panel.anchorMin = {0, 0};
  panel.anchorMax = {1, 1};
  panel.sizeDelta = {0, 0};
  panel.set_anchoredPosition({0, 0});
  Image& dim = panel.gameObject().AddComponent<Image>();
  dim.sprite = Sprite::Named("ui/white");
  dim.color = {0.1f, 0.05f, 0.15f, 0};
  GameOverObj& over = panel.gameObject().AddComponent<GameOverObj>();
  RectTransform& shine = Ui(s, "Shine", &panel, {900, 900}, {0, 250});
  Image& shineImage = shine.gameObject().AddComponent<Image>();
  shineImage.sprite = Sprite::Named("ui/wheel/segment");
  shineImage.color = {1, 0.9f, 0.5f, 0.35f};
  over.ShineObj = &shine;
  RectTransform& card = Ui(s, "Card", &panel, {800, 600}, {0, 0});
  card.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/panel/small");
  RectTransform& caption = Ui(s, "OopText", &card, {700, 160}, {0, 150});
  Text& oops = caption.gameObject().AddComponent<Text>();
  oops.text = "Oops! Too much pressing";
  oops.fontSize = 64;
  oops.color = {0.85f, 0.2f, 0.25f, 1};
  over.OopText = &caption;
  RectTransform& restart = Ui(s, "RestartBtn", &card, {420, 150}, {0, -140});
  Image& face = restart.gameObject().AddComponent<Image>();
  face.sprite = Sprite::Named("ui/button/orange");
  Button& button = restart.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  Ref<MainController> controller(mc);
  button.onClick.AddListener([controller] {
    if (MainController* m = controller.get()) m->RestartBtn();
  });
  RectTransform& label = Ui(s, "Label", &restart, {380, 120}, {0, 0});
  Text& text = label.gameObject().AddComponent<Text>();
  text.text = "Try again";
  text.fontSize = 60;
  text.outline = true;
  GameObject& caller = Obj(s, "GameOverAds", &panel.transform());
  caller.AddComponent<AdsCaller_Tq>();
  caller.SetActive(false);
  over.AdsCallerObj = &caller;
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}

void JuiceMakingScene::BuildSound(Scene& s) {
  GameObject& root = Obj(s, "SoundManager", nullptr);
  SoundManagerObj& sm = root.AddComponent<SoundManagerObj>();
  sm.A_Source = &root.AddComponent<AudioSource>();
  auto source = [&](const char* name, const char* clip, bool loop, float volume) {
    AudioSource& a = Obj(s, name, &root.transform()).AddComponent<AudioSource>();
    a.clip = AudioClip::Named(clip);
    a.loop = loop;
    a.volume = volume;
    return Ref<AudioSource>(a);
  };
  sm.juicerMachine = source("juicerMachine", "machine_loop", true, 0.6f);
  sm.GrindSound = source("GrindSound", "grinding", true, 0.8f);
  sm.IcecreamSound = source("IcecreamSound", "cream", true, 0.8f);
  sm.BarSound = source("BarSound", "bar_fill", false, 0.8f);
  sm.StarSound = source("StarSound", "star1", false, 1);
  sm.AngrySound = source("AngrySound", "angry_customer", false, 1);
  sm.HappySound = source("HappySound", "happy_customer", false, 1);
  sm.ShineSound = source("ShineSound", "shine", false, 1);
  sm.SadSound = source("SadSound", "sad", false, 1);
  sm.Clicks = {AudioClip::Named("click1"), AudioClip::Named("click2"), AudioClip::Named("click3"), AudioClip::Named("click4")};
  sm.ParSounds = {AudioClip::Named("pop"), AudioClip::Named("splash")};
  sm.CoinAd = AudioClip::Named("coin_add");
  sm.CoinSub = AudioClip::Named("coin_spend");
  sm.SheetDown = AudioClip::Named("panel_open");
  sm.SheetUp = AudioClip::Named("panel_close");
  sm.CoinSound = AudioClip::Named("pop");
  GameObject& cannon = Obj(s, "CannonPar", &root.transform(), {0, 8, 0});
  ParticleSystem& confetti = Particles(cannon, 9, 1.2f, 40);
  confetti.sprite = Sprite::Named("ui/confetti");
  confetti.startColor = {1, 0.4f, 0.5f, 1};
  confetti.startColorAlt = {0.3f, 0.8f, 1, 1};
  confetti.burstCount = 120;
  confetti.rateOverTime = 0;
  confetti.spread = 70;
  confetti.randomSpin = true;
  confetti.playOnAwake = true;
  confetti.loop = false;
  confetti.startLifetime = 2.5f;
  cannon.SetActive(false);
  sm.CannonPar = &cannon;
}

void JuiceMakingScene::BuildGuideHands(Scene& s, Transform& ui) {
  GameObject& root = Obj(s, "LockingItems", nullptr);
  LockingItemsController& lic = root.AddComponent<LockingItemsController>();
  // Where each step's hand points on levels 1 and 2: the fruit button with the ordered fruit,
  // then the ordered glass, decoration and cream buttons once their bars have slid in.
  auto item = [](int i) { return kBarFirstX + kBarStep * static_cast<float>(i); };
  const Vector2 level1[] = {{0, 330}, {item(1), 300}, {item(0), 300}, {item(0), 300}};
  const Vector2 level2[] = {{330, 330}, {item(2), 300}, {item(1), 300}, {item(1), 300}};
  auto hands = [&](const char* prefix, const Vector2 (&at)[4]) {
    std::vector<Ref<GameObject>> list;
    for (int step = 0; step < 4; ++step) {
      RectTransform& hand = Ui(s, std::string(prefix) + N(step), &ui, {180, 180}, at[step], {0.5f, 0});
      Image& picture = hand.gameObject().AddComponent<Image>();
      picture.sprite = Sprite::Named("ui/icon/hand_pointer");
      picture.raycastTarget = false;
      hand.gameObject().SetActive(false);
      list.emplace_back(hand.gameObject());
    }
    return list;
  };
  lic.Hands0 = hands("GuideHand1_", level1);
  lic.Hands1 = hands("GuideHand2_", level2);
}

}  // namespace fp
