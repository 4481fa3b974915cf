/*
 * Builds the order glass in the play area and hands its parts to MainController. Nested scales
 * switch units on the way down: the corner object turns world units into reference pixels, and the
 * glass scales itself back up.
 */
#include "scenes/OrderBuilder.h"

#include "level/MainController.h"
#include "menu/MainmenuObj.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "scenes/GlassBuilder.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {
constexpr float kOrderGlassScale = 0.35f;
constexpr float kPixelsPerUnit = 96;
// The screen's top-right corner in the play area's world units.
constexpr Vector3 kTopRight{5.625f, 10, 0};
}  // namespace

GameObject& BuildOrder(SceneKit& kit, MainController& mc, Transform& play) {
  GameObject& corner = kit.Obj("OrderCorner", &play, kTopRight);
  // With 96 pixels to a unit, the corner at (5.625, 10) is (540, 960) pixels from the centre, half
  // of a 1080 by 1920 screen.
  corner.transform().localScale = {1 / kPixelsPerUnit, 1 / kPixelsPerUnit, 1};
  GameObject& refGlass = kit.Obj("RefGlass", &corner.transform(), MainmenuObj::kRefGlassStart);
  // Only the height is replaced; x stays that of kRefGlassStart.
  refGlass.transform().localPosition.y = MainmenuObj::kRefGlassPlayY;
  GameObject& order = kit.Obj("OrderGlass", &refGlass.transform(), {-20, 40});
  // 0.35 * 96 = 33.6, which cancels the corner's 1/96 and leaves 0.35 of natural size.
  order.transform().localScale = {kOrderGlassScale * kPixelsPerUnit, kOrderGlassScale * kPixelsPerUnit, 1};
  GlassParts ordered = GlassBuilder::Build(kit, order.transform(), "Ref", 30, "Default", true);
  mc.RefGlassMainImg = ordered.front;
  mc.RefGlassBack = ordered.back;
  mc.RefGlassMask = ordered.mask;
  mc.RefDecoFruit = ordered.deco;
  mc.All_ReferGlassJuices = ordered.juices;
  mc.Ref_AllGlassCreams = ordered.creams;
  return refGlass;
}

}  // namespace fp
