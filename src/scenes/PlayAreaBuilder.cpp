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
constexpr float kWorkingGlassScale = 0.8f;
// Juice rise per cutting step is rate x phase factor x 0.023: a layer fills in about 2 s.
constexpr float kRiseRate = 2.0f;
constexpr float kFruitSize = 2.6f;  // the fruit in the press hand, world units

void BuildLimitLines(SceneKit& kit, MainController& mc, GameObject& glass) {
  constexpr float kTop = GlassBuilder::kJuiceTopOffset;
  // One line per order kind, with the layers' fruit icons.
  auto limitLine = [&](const std::string& name, std::initializer_list<float> heights) {
    GameObject& line = kit.Obj(name, &glass.transform());
    std::vector<Ref<SpriteRenderer>> icons;
    int k = 1;
    for (float y : heights) {
      GameObject& mark = kit.Obj(name + "Mark" + SceneKit::N(k), &line.transform(), {0, y});
      SpriteRenderer& r = kit.AddSprite(mark, "ui/white", 21);
      r.drawMode = SpriteDrawMode::Sliced;
      r.size = {3.4f, 0.06f};
      r.color = {1, 1, 1, 0.8f};
      icons.emplace_back(&kit.AddSprite(kit.Obj(name + "Fruit" + SceneKit::N(k), &line.transform(), {2.3f, y}), "", 22));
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

void BuildBackground(SceneKit& kit) {
  GameObject& background = kit.Obj("Background", nullptr);
  SpriteRenderer& bg = kit.AddSprite(background, "ui/white", -10, "Background");
  bg.drawMode = SpriteDrawMode::Sliced;
  bg.size = {11.25f, 20};
  bg.color = {1.0f, 0.93f, 0.80f, 1};
}

HandObj& BuildPlayArea(SceneKit& kit, MainController& mc, Transform& play) {
  const auto N = SceneKit::N;
  const int fruitCount = static_cast<int>(JuiceMakingScene::kFruits.size());

  // Machines, each with its scrolling belt; machine 0 stands in the scene by default.
  GameObject& machines = kit.Obj("Machines", &play, {0, 2.0f});
  for (int m = 0; m < JuiceMakingScene::kMachines; ++m) {
    GameObject& machine = kit.Obj("Machine" + N(m), &machines.transform());
    kit.AddSprite(machine, "machine/" + N(m), 0);
    kit.AddSprite(kit.Obj("Belt" + N(m), &machine.transform(), {0, -3.2f}), "machine/" + N(m) + "/belt", 1);
    machine.SetActive(m == 0);
    mc.AllMachines.emplace_back(machine);
  }

  GameObject& blade = kit.Obj("CutterBlade", &play, {0, -2.1f});
  kit.AddSprite(blade, "machine/blade", 8);
  BoxCollider2D& bladeBox = blade.AddComponent<BoxCollider2D>();
  bladeBox.size = {3.6f, 0.5f};
  bladeBox.isTrigger = true;
  mc._CutterCOl = &blade.AddComponent<CutterCOl>();
  mc.Cutterblade = &blade;

  // The press hand, with every fruit it can carry (only the one in the machine is shown), and
  // the own hands of machines 3 and 5, which ride along with it.
  GameObject& hand = kit.Obj("PressHand", &play, {0, kHandRestY});
  kit.AddSprite(hand, "hand/0", 10);
  mc._HandObj = &hand.transform();
  HandObj& press = hand.AddComponent<HandObj>();
  for (int f = 0; f < fruitCount; ++f) {
    const std::string id(JuiceMakingScene::kFruits[static_cast<std::size_t>(f)]);
    GameObject& fruit = kit.Obj(id, &hand.transform(), {0, -3.6f});
    SpriteRenderer& picture = kit.AddSprite(fruit, "fruit/" + id, 9);
    picture.drawMode = SpriteDrawMode::Sliced;  // cutting shortens it
    picture.size = {kFruitSize, kFruitSize};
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
    kit.AddSprite(kit.Obj("Hand" + N(machine + 1) + "Skin", &own.transform(), {0, -2.6f}), "hand/0", 12);
    own.SetActive(false);
    (machine == 3 ? mc.Hand4Machine : mc.Hand6Machine) = &own;
  }
  for (int h = 0; h < JuiceMakingScene::kHands; ++h) {
    mc.HandSps1.push_back(Sprite::Named("hand/" + N(h)));
    mc.HandSps2.push_back(Sprite::Named("hand/" + N(h)));
  }

  // The working glass under the machine's spout.
  GameObject& glass = kit.Obj("Glass", &play, {0, -5.0f - GlassBuilder::kGlassCentre * kWorkingGlassScale});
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
  for (int i = 0; i < 3; ++i) {
    mc.FruitPar.emplace_back(
        &kit.AddParticles(kit.Obj("FruitPar" + N(i), &play, {-1.0f + static_cast<float>(i), -1.8f}), 4, 6, 13));
  }
  mc.MainFruitPar = &kit.AddParticles(kit.Obj("MainFruitPar", &play, {0, -2.0f}), 3, 5, 13);
  mc.JuicePar = &kit.AddParticles(kit.Obj("JuicePar", &play, {0, -2.7f}), 0.5f, 9, 3);
  mc.JuicePar->startLifetime = 0.45f;  // the stream ends in the glass
  mc.GlassPar = &kit.AddParticles(kit.Obj("GlassPar", &play, {0, -3.3f}), 2, 4, 14);
  mc.GlassPar->startLifetime = 0.4f;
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
