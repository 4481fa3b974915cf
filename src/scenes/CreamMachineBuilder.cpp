#include "scenes/CreamMachineBuilder.h"

#include "level/MainController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

// The machine's object stands at its nozzle tip, so its local y is where the cream leaves it:
// 10 is out of sight above the screen, 3.47 waiting over the glass, 0.4 pouring.
constexpr float kHiddenY = 10;
constexpr float kNozzleToCentre = 2.54f;  // the dispenser picture's centre above its tip
// The cream pour's starting size and lift: it grows by the rest scale and drops 0.75.
constexpr float kToppingStartScale = 0.18f;
constexpr float kToppingDrop = 0.75f;

}  // namespace

void BuildCreamMachine(SceneKit& kit, MainController& mc, Transform& play) {
  GameObject& cone = kit.Obj("CreamMachine", &play, {0, kHiddenY});
  kit.AddSprite(kit.Obj("Dispenser", &cone.transform(), {0, kNozzleToCentre}), "cream/machine", 25);
  mc.ConeMachine = &cone;

  // A thick stream of cream-coloured drops falling from the nozzle. It draws behind the
  // glass, so the juice and the topping hide the drops that reach them.
  GameObject& creamPar = kit.Obj("CreamPar", &cone.transform(), {0, -0.1f});
  creamPar.transform().localEulerAngles = {0, 0, 180};  // emits downwards
  ParticleSystem& pour = kit.AddParticles(creamPar, 2.2f, 0.25f, 1);
  pour.spread = 5;
  pour.rateOverTime = 80;
  pour.startSize = 0.4f;
  pour.sizeJitter = 0.2f;
  pour.startLifetime = 1.0f;
  pour.fadeOut = false;
  pour.playOnAwake = true;
  creamPar.SetActive(false);
  mc.CreamPar = &creamPar;

  // One colour per cream, in cream order: vanilla, chocolate, strawberry, mint.
  mc.CreamColor = {{1.0f, 0.98f, 0.95f, 1}, {0.69f, 0.48f, 0.33f, 1}, {1.0f, 0.71f, 0.80f, 1}, {0.71f, 0.93f, 0.81f, 1}};

  for (const Ref<GameObject>& topping : mc.AllGlassCreams) {
    if (!topping) continue;
    Transform& t = topping->transform();
    t.localScale = {kToppingStartScale, kToppingStartScale, kToppingStartScale};
    t.localPosition.y += kToppingDrop;
  }
}

}  // namespace fp
