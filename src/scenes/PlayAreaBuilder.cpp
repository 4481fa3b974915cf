#include "scenes/PlayAreaBuilder.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "level/CutterCOl.h"
#include "level/HandObj.h"
#include "level/MainController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/CreamMachineBuilder.h"
#include "scenes/GlassBuilder.h"
#include "scenes/JuiceMakingScene.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

// Layout, in world units (y up, the screen shows y -10..10 and x -5.6..5.6).
constexpr float kHandRestY = 3.94f;  // the press hand's rest height
// The machines, blade and hand stand in one column lifted so high that the hand's parking
// height after a full glass (10.5) takes the fruit hanging 3.6 below it out of view.
constexpr float kPressLift = 4.5f;
constexpr float kGlassY = -2.9f;  // the working glass's centre, under the machine's outlet
constexpr float kWorkingGlassScale = 0.9f;
// Juice rise per cutting step is rate x phase factor x 0.023: a layer fills in about 2 s.
constexpr float kRiseRate = 2.0f;
constexpr float kFruitSize = 2.6f;  // the fruit in the press hand, world units
constexpr float kFruitArtUnits = 260.0f / 96.0f;  // the fruit picture's own size
constexpr int kFruitOrder = 9;
constexpr int kBladeOrder = 12;  // over the fruit, the hand and the machines' own hands
// The cut line: the middle of the blade's teeth, above the blade's centre; the mask over it
// reaches far above the machine.
constexpr float kBladeY = -2.1f;
constexpr float kTeethY = 0.2f;
constexpr float kCutMaskWidth = 6.0f, kCutMaskHeight = 16.0f;
constexpr float kWhiteUnits = 16.0f / 96.0f;  // ui/white's own size

constexpr Color kLimitLineColour{0.27f, 0.15f, 0.36f, 1};
constexpr float kLimitIconScale = 0.78f;

void BuildLimitLines(SceneKit& kit, MainController& mc, GameObject& glass) {
  constexpr float kTop = GlassBuilder::kJuiceTopOffset;
  // One line per order kind, with the layers' fruit icons.
  auto limitLine = [&](const std::string& name, std::initializer_list<float> heights) {
    GameObject& line = kit.Obj(name, &glass.transform());
    std::vector<Ref<SpriteRenderer>> icons;
    int k = 1;
    for (float y : heights) {
      // A dark line on a white band: it reads on pale juice, on dark juice and on any wall.
      GameObject& mark = kit.Obj(name + "Mark" + SceneKit::N(k), &line.transform(), {0, y});
      SpriteRenderer& band = kit.AddSprite(mark, "ui/white", 21);
      band.drawMode = SpriteDrawMode::Sliced;
      band.size = {3.4f, 0.16f};
      band.color = {1, 1, 1, 0.9f};
      SpriteRenderer& core = kit.AddSprite(kit.Obj(name + "Line" + SceneKit::N(k), &mark.transform()), "ui/white", 22);
      core.drawMode = SpriteDrawMode::Sliced;
      core.size = {3.4f, 0.07f};
      core.color = kLimitLineColour;
      GameObject& icon = kit.Obj(name + "Fruit" + SceneKit::N(k), &line.transform(), {2.3f, y});
      icon.transform().localScale = {kLimitIconScale, kLimitIconScale, 1};  // clear of each other, 0.94 apart at most
      icons.emplace_back(&kit.AddSprite(icon, "", 22));
      ++k;
    }
    line.SetActive(false);
    return std::pair<GameObject*, std::vector<Ref<SpriteRenderer>>>(&line, icons);
  };
  // The marks stand where each layer's surface ends (its threshold plus the surface offset).
  auto single = limitLine("SingleLimitLine", {-4.95f + kTop});
  mc.SingleLimitLineObj = single.first;
  mc.SingleFruitImg = single.second[0];
  auto twoLayers = limitLine("DoubleLimitLine", {-6.37f + kTop, -4.95f + kTop});
  mc.DoubleLimitLineObj = twoLayers.first;
  mc.DoubFruitImg1 = twoLayers.second[0];
  mc.DoubFruitImg2 = twoLayers.second[1];
  auto threeLayers = limitLine("TripleLimitLine", {-7.14f + kTop, -6.2f + kTop, -4.95f + kTop});
  mc.TripleLimitLineObj = threeLayers.first;
  mc.TripFruitImg1 = threeLayers.second[0];
  mc.TripFruitImg2 = threeLayers.second[1];
  mc.TripFruitImg3 = threeLayers.second[2];
}

}  // namespace

Image& BuildBackground(SceneKit& kit) {
  Canvas& canvas = Canvas::Create(kit.scene, "Background");
  canvas.sortingLayerName = "Background";
  RectTransform& picture = kit.Ui("BgImg", &canvas.transform(), {0, 0}, {0, 0});
  picture.anchorMin = {0, 0};
  picture.anchorMax = {1, 1};
  picture.sizeDelta = {0, 0};
  Image& image = picture.gameObject().AddComponent<Image>();
  image.sprite = Sprite::Named("background/0");
  image.raycastTarget = false;
  return image;
}

HandObj& BuildPlayArea(SceneKit& kit, MainController& mc, Transform& play) {
  const auto N = SceneKit::N;
  const int fruitCount = static_cast<int>(JuiceMakingScene::kFruits.size());

  GameObject& column = kit.Obj("PressColumn", &play, {0, kPressLift});
  // Machines, each with its scrolling belt; machine 0 stands in the scene by default.
  GameObject& machines = kit.Obj("Machines", &column.transform(), {0, 2.0f});
  for (int m = 0; m < JuiceMakingScene::kMachines; ++m) {
    GameObject& machine = kit.Obj("Machine" + N(m), &machines.transform());
    kit.AddSprite(machine, "machine/" + N(m), 0);
    kit.AddSprite(kit.Obj("Belt" + N(m), &machine.transform(), {0, -3.2f}), "machine/" + N(m) + "/belt", 1);
    // The robot's face stays in front of the press arm that reaches down behind it.
    if (m == 3) kit.AddSprite(kit.Obj("Machine3Face", &machine.transform()), "machine/3/face", 13);
    machine.SetActive(m == 0);
    mc.AllMachines.emplace_back(machine);
  }

  GameObject& blade = kit.Obj("CutterBlade", &column.transform(), {0, kBladeY});
  kit.AddSprite(blade, "machine/blade", kBladeOrder);
  // The fruit shows only above the teeth: it goes into the blade and is cut behind it.
  GameObject& cut = kit.Obj("CutLine", &blade.transform(), {0, kTeethY + kCutMaskHeight / 2});
  SpriteMask& cutMask = cut.AddComponent<SpriteMask>();
  cutMask.sprite = Sprite::Named("ui/white");
  cut.transform().localScale = {kCutMaskWidth / kWhiteUnits, kCutMaskHeight / kWhiteUnits, 1};
  cutMask.isCustomRangeActive = true;
  cutMask.backSortingOrder = kFruitOrder - 1;
  cutMask.frontSortingOrder = kFruitOrder;
  BoxCollider2D& bladeBox = blade.AddComponent<BoxCollider2D>();
  bladeBox.size = {3.6f, 0.5f};
  bladeBox.isTrigger = true;
  mc._CutterCOl = &blade.AddComponent<CutterCOl>();
  mc.Cutterblade = &blade;

  // The press hand, with every fruit it can carry (only the one in the machine is shown), and
  // the own hands of machines 3 and 5, which ride along with it.
  GameObject& hand = kit.Obj("PressHand", &column.transform(), {0, kHandRestY});
  kit.AddSprite(hand, "hand/0/press", 10);
  mc._HandObj = &hand.transform();
  HandObj& press = hand.AddComponent<HandObj>();
  for (int f = 0; f < fruitCount; ++f) {
    const std::string id(JuiceMakingScene::kFruits[static_cast<std::size_t>(f)]);
    GameObject& fruit = kit.Obj(id, &hand.transform(), {0, -3.6f});
    // Cutting shortens the fruit's own sprite, which stays unseen; its picture keeps its shape
    // and disappears into the blade.
    SpriteRenderer& stand = kit.AddSprite(fruit, "fruit/" + id, kFruitOrder);
    stand.drawMode = SpriteDrawMode::Sliced;
    stand.size = {kFruitSize, kFruitSize};
    stand.color = Color::clear();
    GameObject& look = kit.Obj(id + "Picture", &fruit.transform());
    look.transform().localScale = {kFruitSize / kFruitArtUnits, kFruitSize / kFruitArtUnits, 1};
    kit.AddSprite(look, "fruit/" + id, kFruitOrder).maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    fruit.AddComponent<BoxCollider2D>().size = {kFruitSize, kFruitSize};
    fruit.SetActive(false);
    mc.HandFruits.emplace_back(fruit);
    mc.BtnsSprites.push_back(Sprite::Named("fruit/" + id + "/button"));
    mc.AllLimitLineFruits.push_back(Sprite::Named("fruit/" + id + "/limit"));
    mc.SpinFruitImgs.push_back(Sprite::Named("fruit/" + id + "/wheel"));
    mc.juiceColors.push_back(GlassBuilder::JuiceColor(f));
    mc.GlassFill_Val.push_back(kRiseRate);
  }
  for (int machine : {3, 5}) {
    GameObject& own = kit.Obj("Hand" + N(machine + 1) + "Machine", &hand.transform());
    kit.AddSprite(own, "machine/" + N(machine) + "/hand", 11);
    // The chosen skin hangs from the machine's hand, its cuff held behind the machine's grip.
    kit.AddSprite(kit.Obj("Hand" + N(machine + 1) + "Skin", &own.transform(), {0, -2.9f}), "hand/0", 10);
    own.SetActive(false);
    (machine == 3 ? mc.Hand4Machine : mc.Hand6Machine) = &own;
  }
  for (int h = 0; h < JuiceMakingScene::kHands; ++h) {
    mc.HandSps1.push_back(Sprite::Named("hand/" + N(h) + "/press"));
    mc.HandSps2.push_back(Sprite::Named("hand/" + N(h)));
  }

  // The working glass under the machine's spout.
  GameObject& glass = kit.Obj("Glass", &play, {0, kGlassY - GlassBuilder::kGlassCentre * kWorkingGlassScale});
  glass.transform().localScale = {kWorkingGlassScale, kWorkingGlassScale, 1};
  GlassParts working = GlassBuilder::Build(kit, glass.transform(), "", 2, "Default", false);
  mc.glassMain = &glass;
  mc.MainGlassMainImg = working.front;
  mc.MainGlassBack = working.back;
  mc.MainGlassMask = working.mask;
  mc.GlassDecorItem = working.deco;
  working.deco->gameObject().SetActive(false);
  working.deco->transform().localEulerAngles = {0, 0, 35};  // tilted: the choice rights it as it drops on
  mc.All_GlassJuices = working.juices;
  mc.AllGlassCreams = working.creams;
  BuildLimitLines(kit, mc, glass);
  return press;
}

void BuildPlayEffects(SceneKit& kit, MainController& mc, Transform& play) {
  const auto N = SceneKit::N;
  BuildCreamMachine(kit, mc, play);
  // Everything the press throws out starts at the blade's teeth, high in the press column.
  const float teeth = kPressLift + kBladeY + kTeethY;
  // Pulp pieces fly up and out of the blade; the three juice splashes are part of the same
  // effect (they play and stop with it) and take the juice's colour from the fruit choice.
  GameObject& pieces = kit.Obj("MainFruitPar", &play, {0, teeth});
  ParticleSystem& pulp = kit.AddParticles(pieces, 5.5f, 1.1f, kBladeOrder + 1);
  pulp.sprite = Sprite::Named("fx/pulp");
  pulp.startColor = {1.0f, 0.97f, 0.86f, 1};
  pulp.startColorAlt = {1.0f, 0.9f, 0.7f, 1};
  pulp.spread = 70;
  pulp.rateOverTime = 14;
  pulp.startSize = 0.5f;
  pulp.startLifetime = 0.7f;
  pulp.randomSpin = true;
  pulp.fadeOut = false;
  pulp.sizeOverLifetimeEnd = 0.6f;
  mc.MainFruitPar = &pulp;
  for (int i = 0; i < 3; ++i) {
    const float side = static_cast<float>(i - 1);
    GameObject& at = kit.Obj("FruitPar" + N(i), &pieces.transform(), {side * 1.2f, 0});
    at.transform().localEulerAngles = {0, 0, -side * 35};  // the outer splashes lean outwards
    ParticleSystem& splash = kit.AddParticles(at, 6.0f, 1.4f, kBladeOrder + 1);
    splash.sprite = Sprite::Named("fx/drop");
    splash.spread = 30;
    splash.rateOverTime = 22;
    splash.startSize = 0.34f;
    splash.startLifetime = 0.6f;
    splash.sizeOverLifetimeEnd = 0.5f;
    mc.FruitPar.emplace_back(&splash);
  }
  // The stream from the machine's outlet down into the glass, behind the juice already in it.
  GameObject& outlet = kit.Obj("JuicePar", &play, {0, teeth - 0.7f});
  outlet.transform().localEulerAngles = {0, 0, 180};  // pointing down
  ParticleSystem& stream = kit.AddParticles(outlet, 5.0f, 0.6f, 3);
  stream.sprite = Sprite::Named("fx/drop");
  stream.spread = 2;
  stream.rateOverTime = 140;
  stream.startSize = 0.5f;
  stream.sizeJitter = 0.12f;
  stream.startLifetime = 0.66f;  // down to the glass bottom, hidden by the juice in it
  stream.fadeOut = false;
  mc.JuicePar = &stream;
  // Splashes where the stream meets the juice in the glass.
  GameObject& mouth = kit.Obj("GlassPar", &play, {0, kGlassY + 1.2f});
  ParticleSystem& glassSplash = kit.AddParticles(mouth, 3.2f, 1.2f, 6);
  glassSplash.sprite = Sprite::Named("fx/drop");
  glassSplash.spread = 55;
  glassSplash.rateOverTime = 30;
  glassSplash.startSize = 0.26f;
  glassSplash.startLifetime = 0.45f;
  mc.GlassPar = &glassSplash;
}

void BuildPressHints(SceneKit& kit, HandObj& press, Transform& ui) {
  RectTransform& hint = kit.Ui("PressHint", &ui, {520, 120}, {0, 520});
  Text& hintText = hint.gameObject().AddComponent<Text>();
  hintText.text = "Hold to press!";
  hintText.fontSize = 64;
  hintText.outline = true;
  hint.gameObject().SetActive(false);
  press.Indi = &hint.gameObject();
  RectTransform& pointer = kit.Ui("PressHandHint", &ui, {200, 200}, {0, 300});
  pointer.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/icon/hand_pointer");
  pointer.gameObject().SetActive(false);
  press.HandIndi = &pointer.gameObject();
}

}  // namespace fp
