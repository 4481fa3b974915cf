/*
 * Turns a group transform into a layered glass: back, mask, juice bodies, front, decoration and
 * creams, stacked by fixed offsets from one base sorting order. The juice bodies are made in
 * kFruits order and coloured through JuiceColor with the same index, so that order and the
 * palette's must agree. Bodies, their top surfaces and creams start inactive, and the returned
 * GlassParts gives other code the references to switch them on and move them.
 */
#include "scenes/GlassBuilder.h"

#include <algorithm>
#include <cstddef>

#include "art/FruitPalette.h"
#include "platform/engine/Transform.h"
#include "scenes/JuiceMakingScene.h"
#include "scenes/SceneKit.h"

namespace fp {

// The fruit number indexes the palette directly with no range check here, so it must be a valid,
// non-negative palette index.
Color GlassBuilder::JuiceColor(int fruit) {
  const art::FruitInfo& f = art::FruitPalette::All()[static_cast<std::size_t>(fruit)];
  return {f.juice.r, f.juice.g, f.juice.b, f.juice.a};
}

// A group takes sorting orders from `order` to `order` + 20: back, mask, liquid at +2, surface at
// +3, front at +18, decoration at +19, creams at +20. A second group on the same layer needs a
// base at least 21 away, or the two interleave.
GlassParts GlassBuilder::Build(SceneKit& kit, Transform& group, const std::string& prefix, int order,
                               const std::string& layer, bool juiceFilled) {
  GlassParts g;
  g.back = &kit.AddSprite(kit.Obj(prefix + "GlassBack", &group, {0, kGlassCentre}), "glass/1/back", order, layer);
  GameObject& maskObj = kit.Obj(prefix + "GlassMask", &group, {0, kGlassCentre});
  SpriteRenderer& maskPicture = kit.AddSprite(maskObj, "glass/1/mask", order + 1, layer);
  maskPicture.color = Color::clear();  // the mask's shape only; it is not drawn
  g.mask = &maskPicture;
  SpriteMask& mask = maskObj.AddComponent<SpriteMask>();
  mask.sprite = Sprite::Named("glass/1/mask");
  // The custom range limits the mask to this group's juice. With order 10 it spans 11 to 27, which
  // takes in the liquid at 12 and the surface at 13 but leaves out the front at 28.
  mask.isCustomRangeActive = true;
  mask.backSortingLayerName = mask.frontSortingLayerName = layer;
  mask.backSortingOrder = order + 1;
  mask.frontSortingOrder = order + 17;

  // Each juice body is an empty object whose local y is the juice level: its first child is
  // the top surface at the level's top edge, its second the liquid, reaching well below the
  // glass so the mask shows it from the glass bottom up to the surface.
  GameObject& juices = kit.Obj(prefix + "Juices", &group);
  for (std::size_t i = 0; i < JuiceMakingScene::kFruits.size(); ++i) {
    const std::string id(JuiceMakingScene::kFruits[i]);
    const Color colour = JuiceColor(static_cast<int>(i));
    // The surface is the level plus 2.9: a filled body at about -4.99 has it near -2.09, an empty
    // one at -9.53 near -6.63.
    GameObject& body =
        kit.Obj(prefix + "Juice_" + id, &juices.transform(), {0, juiceFilled ? -4.989996f : kEmptyJuiceY});
    GameObject& top = kit.Obj(prefix + "JuiceTop_" + id, &body.transform(), {0, kJuiceTopOffset});
    SpriteRenderer& t = kit.AddSprite(top, "juice/top", order + 3, layer);
    t.drawMode = SpriteDrawMode::Sliced;
    t.size = {3.3f, 0.5f};
    // The surface is a lighter shade of the liquid, capped at 1 and fully opaque: a channel of 0.5
    // becomes 0.61, and one of 0.9 would reach 1.058 and is cut to 1.
    t.color = {std::min(1.0f, colour.r * 1.12f + 0.05f), std::min(1.0f, colour.g * 1.12f + 0.05f),
               std::min(1.0f, colour.b * 1.12f + 0.05f), 1};
    t.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // The surface has its own switch: activating the body alone shows the liquid without it.
    top.SetActive(false);
    // The liquid is 5 high and centred 2.5 below the surface, so its upper edge meets the surface
    // at any level. Change the height and this offset together.
    GameObject& liquid = kit.Obj(prefix + "JuiceBody_" + id, &body.transform(), {0, kJuiceTopOffset - 2.5f});
    SpriteRenderer& r = kit.AddSprite(liquid, "juice/body", order + 2, layer);
    r.drawMode = SpriteDrawMode::Sliced;
    r.size = {3.3f, 5.0f};
    r.color = colour;
    r.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    body.SetActive(false);
    g.juices.emplace_back(body);
  }
  g.front = &kit.AddSprite(kit.Obj(prefix + "GlassFront", &group, {0, kGlassCentre}), "glass/1/front", order + 18, layer);
  GameObject& deco = kit.Obj(prefix + "Decoration", &group, {1.2f, kGlassCentre + 2.4f, -0.1f});
  g.deco = &kit.AddSprite(deco, "deco/0", order + 19, layer);
  GameObject& creams = kit.Obj(prefix + "Creams", &group, {0, kCreamY});
  for (int c = 0; c < JuiceMakingScene::kCreams; ++c) {
    GameObject& cream = kit.Obj(prefix + "Cream" + SceneKit::N(c), &creams.transform());
    cream.transform().localScale = {kCreamScale, kCreamScale, kCreamScale};
    kit.AddSprite(cream, "cream/" + SceneKit::N(c), order + 20, layer);
    cream.SetActive(false);
    g.creams.emplace_back(cream);
  }
  return g;
}

}  // namespace fp
