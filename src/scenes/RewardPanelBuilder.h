#pragma once
// The reward screen "LevelCal": a scrolling backdrop with rising fruit icons, a card with the
// next fruit in its frame, the five progress glasses, the unlock's shine, caption and dark
// overlay, the double-coins button with its rewarded-video request, the next button, the
// spin offer's sound and the interstitial request; the offer itself is the spin wheel, which
// the scene hooks in. Hidden until the completion panel shows it; build it after the
// completion panel, which it is wired to.
namespace fp {

class GameObject;
class MainController;
class SceneKit;
class Transform;

GameObject& BuildRewardPanel(SceneKit& kit, MainController& mc, Transform& ui);

}  // namespace fp
