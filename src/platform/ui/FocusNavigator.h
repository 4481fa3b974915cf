#pragma once
// FocusNavigator: keyboard and gamepad focus over the UI's buttons. The arrow keys move the
// focus to the nearest button in that direction (from the buttons' screen rectangles), Tab and
// BackTab step through them in reading order (wrapping), Return clicks the focused button.
// A direction held down repeats after a short delay.
//
// The focus is shown only once a navigation key was used and leaves on pointer input (a mouse
// or a finger). Candidates are the buttons a finger could press now: active, interactable,
// their centre on screen and nothing else on top there. So a panel with a backdrop over the
// screen (a canvas above, or a later sibling) keeps the focus among its own buttons, while a
// canvas of a few buttons over the scene (a side badge) shares it. When the focused button
// stops being one (its panel closed, the scene changed) the focus drops to none.
//
//   FocusNavigator& nav = engine.System<FocusNavigator>();
//   nav.focused()      the focused button, or null
//   nav.focusRect()    its rectangle in screen pixels (origin bottom-left), for the focus ring
#include <optional>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace fp {

class Button;

class FocusNavigator : public EngineSystem {
 public:
  // A held direction moves again after this long, then at this interval (real seconds).
  static constexpr double kRepeatDelay = 0.4;
  static constexpr double kRepeatInterval = 0.12;

  explicit FocusNavigator(Engine& engine);

  int Order() const override { return -90; }  // after the event system took the pointer
  void AfterInput(Engine& engine) override;
  void SceneUnloading(Engine&) override;

  Button* focused() const;
  std::optional<Rect> focusRect() const;
  void SetFocus(Button* button);
  void ClearFocus();

  // The buttons focus can go to now, canvases in drawing order, each in hierarchy order.
  static std::vector<Button*> Candidates();
  // A button's rectangle in screen pixels (the bounds of its corners).
  static Rect ScreenRect(const Button& button);
  // Where a navigation key takes the focus from `from` (null: none yet) among `candidates`.
  static Button* Next(Button* from, KeyCode key, const std::vector<Button*>& candidates);

 private:
  void Move(KeyCode key);

  Ref<Button> focused_;
  KeyCode repeatKey_ = KeyCode::Escape;  // the held navigation key, or Escape for none
  double repeatAt_ = 0;                  // unscaled time of its next repeat
};

}  // namespace fp
