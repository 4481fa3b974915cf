#include "scenes/MenuOverlayBuilder.h"

#include "level/MainController.h"
#include "menu/MainmenuObj.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "scenes/GlassBuilder.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {
constexpr float kBubbleGlassScale = 0.45f;
}  // namespace

void BuildMenuOverlay(SceneKit& kit, MainController& mc) {
  GameObject& menu = kit.Obj("MainMenu", nullptr);
  MainmenuObj& mm = menu.AddComponent<MainmenuObj>();
  GameObject& bubble = kit.Obj("OrderBubble", &menu.transform(), {2.6f, 5.6f});
  bubble.transform().localScale = {0.75f, 0.75f, 1};
  kit.AddSprite(bubble, "ui/bubble", 0, "UISort");
  GameObject& bubbleGlass =
      kit.Obj("BubbleGlass", &menu.transform(), {2.6f, 5.9f - GlassBuilder::kGlassCentre * kBubbleGlassScale});
  bubbleGlass.transform().localScale = {kBubbleGlassScale, kBubbleGlassScale, 1};
  GlassParts bubbleParts = GlassBuilder::Build(kit, bubbleGlass.transform(), "Menu", 2, "UISort", true);
  mm.Mainmenu_RefGlassMainImg = bubbleParts.front;
  mm.Mainmenu_RefGlassBack = bubbleParts.back;
  mm.Mainmenu_RefGlassMask = bubbleParts.mask;
  mm.Mainmenu_RefDecoFruit = bubbleParts.deco;
  mm.Mainmenu_All_ReferGlassJuices = bubbleParts.juices;
  mm.Mainmenu_Ref_AllGlassCreams = bubbleParts.creams;
  mc._MainmenuObj = &mm;
}

}  // namespace fp
