#pragma once
// InputMapper: turns SDL pointer, touch, key and game-controller events into engine InputEvents
// in logical screen pixels (origin bottom-left, y up), with the letterbox bars mapped out.
//
//   The mouse is pointer 0; each finger gets its own small id (1, 2, ...) while it is down.
//   Mouse events that SDL synthesizes from touches are ignored, so a tap is one press.
//   A press on a letterbox bar is ignored (and so is its release); moves and releases of a
//   pointer that went down on the picture are clamped to the screen's edge.
//   Keys: Escape and the Android back key become KeyCode::Escape; Space (the press), Return
//   and keypad Enter (Return), the arrows, Tab and Shift+Tab (BackTab). Key repeats are dropped.
//   Game controllers (SDL's game-controller interface, hot-plugged, several at once): B is
//   Escape; A is Return while a button has the focus (it clicks it) and Space (the press)
//   otherwise; the d-pad and the left stick (past a dead zone) are the arrows.
//   Several sources of one key (two pads, the keyboard) make one press: the key goes down
//   with the first and up with the last.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/sdl/Viewport.h"

union SDL_Event;
struct _SDL_GameController;

namespace fp::sdl {

class InputMapper {
 public:
  InputMapper() = default;
  ~InputMapper();  // closes the controllers
  InputMapper(const InputMapper&) = delete;
  InputMapper& operator=(const InputMapper&) = delete;

  // `viewport` is in drawable pixels; `pixelsPerPoint` converts window points (mouse
  // coordinates) to drawable pixels on high-DPI screens.
  void SetView(const Viewport& viewport, float pixelsPerPointX, float pixelsPerPointY, int outputWidth, int outputHeight);

  // The engine events for an SDL event: none, or one, or two (a stick swung across).
  std::vector<InputEvent> Translate(const SDL_Event& event);

  // Starts SDL's game-controller interface: controllers plugged in now and later arrive as
  // device-added events and are opened then. False (with the reason) if it cannot start.
  bool StartGamepads(std::string* error);
  // Asked when a controller's A goes down: whether A clicks (Return: a button or an ad's close has
  // the focus, or a full-screen ad is up) rather than holds the screen (Space).
  void SetFocusQuery(std::function<bool()> query) { focusQuery_ = std::move(query); }
  int gamepadCount() const { return static_cast<int>(pads_.size()); }

  // A stick counts once pushed past this (of 32767), and lets go below the second.
  static constexpr int kStickPress = 16000;
  static constexpr int kStickRelease = 10000;

 private:
  void Press(int64_t source, KeyCode key, std::vector<InputEvent>& out);
  void Release(int64_t source, std::vector<InputEvent>& out);
  void OpenPad(int deviceIndex);
  void ClosePad(int32_t instance, std::vector<InputEvent>& out);
  void PadButton(int32_t instance, int button, bool down, std::vector<InputEvent>& out);
  void PadAxis(int32_t instance, int axis, int value, std::vector<InputEvent>& out);

  std::optional<InputEvent> Pointer(InputEvent::Type type, int pointerId, Vector2 output);
  int FingerId(int64_t sdlFinger, bool allocate);

  Viewport viewport_;
  float pixelsPerPointX_ = 1, pixelsPerPointY_ = 1;
  int outputWidth_ = 1080, outputHeight_ = 1920;
  std::map<int64_t, int> fingers_;  // SDL finger id -> engine pointer id
  std::set<int> down_;              // engine pointer ids that went down on the picture
  std::map<int64_t, KeyCode> held_;  // what holds a key down (a key, a pad's button) -> its key
  std::map<int32_t, _SDL_GameController*> pads_;  // open controllers by joystick instance id
  std::function<bool()> focusQuery_;
  bool gamepads_ = false;  // whether the controller subsystem was started here
};

}  // namespace fp::sdl
