#pragma once
// The game-over panel ("GameOverPop"): a full-screen dim with the shine, the "Oops" card, the
// restart button and its ad caller. Hidden until the press overflows the glass.
namespace fp {

class GameObject;
class MainController;
class SceneKit;
class Transform;

// Returns the panel's object, for the press hand to show.
GameObject& BuildGameOverPanel(SceneKit& kit, MainController& mc, Transform& ui);

}  // namespace fp
