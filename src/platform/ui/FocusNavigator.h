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
// What lies over the UI (the test ads, which the UI cannot see) comes from an overlay query
// the backend installs. While a full-screen overlay is up, no button has the focus: the
// navigation keys focus only its close button, once it is offered; Return presses the focused
// close and Escape (the back key) presses it while offered, whether focused or not. The game
// then reads no key that frame. A button whose centre lies under a strip over the UI (a
// banner) is no candidate; one partly under it, centre showing, still is.
//
//   FocusNavigator& nav = engine.System<FocusNavigator>();
//   nav.focused()      the focused button, or null
//   nav.focusRect()    the rectangle of the focused button or overlay close in screen pixels
//                      (origin bottom-left), for the focus ring
//   nav.SetOverlayQuery([] { FocusOverlay o; ...; return o; });
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace fp {

class Button;

// What lies over the UI on screen this frame.
struct FocusOverlay {
  bool fullScreen = false;                 // covers the whole screen and takes the input
  std::optional<Rect> close;               // its close button (screen pixels), once offered
  std::function<void()> pressClose;        // presses that close button
  std::vector<Rect> covers;                // strips over the UI (banners), screen pixels
};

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
  // Whether the focus is on a full-screen overlay's close button.
  bool closeFocused() const { return closeFocused_; }
  bool hasFocus() const { return closeFocused_ || focused(); }
  // Whether a full-screen overlay had the input this frame.
  bool overlayShown() const { return overlayShown_; }
  std::optional<Rect> focusRect() const;
  void SetOverlayQuery(std::function<FocusOverlay()> query) { overlayQuery_ = std::move(query); }
  void SetFocus(Button* button);
  void ClearFocus();

  // The buttons focus can go to now, canvases in drawing order, each in hierarchy order; none
  // whose centre lies in one of `covers`.
  static std::vector<Button*> Candidates(const std::vector<Rect>& covers = {});
  // A button's rectangle in screen pixels (the bounds of its corners).
  static Rect ScreenRect(const Button& button);
  // Where a navigation key takes the focus from `from` (null: none yet) among `candidates`.
  static Button* Next(Button* from, KeyCode key, const std::vector<Button*>& candidates);

 private:
  void Move(KeyCode key, const std::vector<Rect>& covers);
  void OverlayInput(InputState& in, const FocusOverlay& overlay);

  Ref<Button> focused_;
  std::function<FocusOverlay()> overlayQuery_;
  bool closeFocused_ = false, overlayShown_ = false;
  std::optional<Rect> closeRect_;
  KeyCode repeatKey_ = KeyCode::Escape;  // the held navigation key, or Escape for none
  double repeatAt_ = 0;                  // unscaled time of its next repeat
};

}  // namespace fp
