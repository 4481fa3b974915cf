/*
 * Looks up each machine's belt by name, Belt0 for machine 0 and so on, and hangs a mask and two
 * sheets under it. Machines that are empty or have no such child are skipped. The sheets draw only
 * inside the mask, whose sorting range has to cover both their orders.
 */
#include "scenes/BeltBuilder.h"

#include "level/AnimShadeObj.h"
#include "level/MainController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

constexpr int kTreadOrder = 2, kGlintOrder = 3;  // over the belt picture (1), under the blade

SpriteRenderer& Sheet(SceneKit& kit, GameObject& belt, const char* name, const std::string& sprite, int order) {
  // The sheet pictures are long enough to cover the belt wherever the slide has them.
  SpriteRenderer& r = kit.AddSprite(kit.Obj(name, &belt.transform()), sprite, order);
  r.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  return r;
}

}  // namespace

void BuildBelts(SceneKit& kit, MainController& mc) {
  for (int m = 0; m < static_cast<int>(mc.AllMachines.size()); ++m) {
    GameObject* machine = mc.AllMachines[static_cast<std::size_t>(m)].get();
    Transform* found = machine ? machine->transform().Find("Belt" + SceneKit::N(m)) : nullptr;
    if (!found) continue;
    GameObject& belt = found->gameObject();
    GameObject& maskObj = kit.Obj("BeltMask", &belt.transform());
    SpriteMask& mask = maskObj.AddComponent<SpriteMask>();
    mask.sprite = Sprite::Named("machine/belt/band");
    mask.isCustomRangeActive = true;
    // The range runs from 1 to 3, starting just under the tread at 2 and ending on the glint at 3.
    // Derived from the two constants, it follows when they change together.
    mask.backSortingOrder = kTreadOrder - 1;
    mask.frontSortingOrder = kGlintOrder;
    AnimShadeObj& shade = belt.AddComponent<AnimShadeObj>();
    shade.Animsheet2 = &Sheet(kit, belt, "Animsheet2", "machine/" + SceneKit::N(m) + "/belt/tread", kTreadOrder).gameObject();
    shade.Animsheet1 = &Sheet(kit, belt, "Animsheet1", "machine/belt/glint", kGlintOrder).gameObject();
  }
}

}  // namespace fp
