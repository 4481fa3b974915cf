#pragma once
// The play area of the gameplay scene, under the "GamePlay" object: the machines with their
// belts, the cutter blade, the press hand with every fruit it can carry, the working glass with
// its limit lines, then (after the order glass) the cream machine and the particle effects.
// The press hints live on the canvas but belong to the press hand.
namespace fp {

class HandObj;
class Image;
class MainController;
class SceneKit;
class Transform;

// The background picture behind everything, on a canvas of its own in the "Background" layer.
Image& BuildBackground(SceneKit& kit);
// Machines, blade, press hand and working glass; returns the press hand's behaviour.
HandObj& BuildPlayArea(SceneKit& kit, MainController& mc, Transform& play);
// The cream machine and the fruit, juice and glass particles.
void BuildPlayEffects(SceneKit& kit, MainController& mc, Transform& play);
// "Hold to press!" and the pointing hand over the press.
void BuildPressHints(SceneKit& kit, HandObj& press, Transform& ui);

}  // namespace fp
