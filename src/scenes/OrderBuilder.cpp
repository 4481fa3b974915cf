#include "scenes/OrderBuilder.h"

#include "level/MainController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "scenes/GlassBuilder.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {
constexpr float kOrderGlassScale = 0.35f;
}  // namespace

void BuildOrder(SceneKit& kit, MainController& mc, Transform& play) {
  GameObject& order = kit.Obj("OrderGlass", &play, {3.6f, 9.6f});
  order.transform().localScale = {kOrderGlassScale, kOrderGlassScale, 1};
  GlassParts ordered = GlassBuilder::Build(kit, order.transform(), "Ref", 30, "Default", true);
  mc.RefGlassMainImg = ordered.front;
  mc.RefGlassBack = ordered.back;
  mc.RefGlassMask = ordered.mask;
  mc.RefDecoFruit = ordered.deco;
  mc.All_ReferGlassJuices = ordered.juices;
  mc.Ref_AllGlassCreams = ordered.creams;
}

}  // namespace fp
