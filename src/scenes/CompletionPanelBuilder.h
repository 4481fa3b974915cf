#pragma once
// The completion panel ("LevelCompObj"): shown when a juice is done, with the slot the
// finished glass is shown in. Hidden until then.
namespace fp {

class MainController;
class SceneKit;
class Transform;

void BuildCompletionPanel(SceneKit& kit, MainController& mc, Transform& ui);

}  // namespace fp
