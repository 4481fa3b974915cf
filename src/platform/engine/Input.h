#pragma once
// Pointer and key input, sampled once at the start of each frame.
//
// The primary pointer is the mouse, or the first finger down. With multi-touch off (the game
// turns it off) a second finger is ignored entirely. Positions are in screen pixels of the
// logical screen (origin bottom-left, Screen::width() x Screen::height()).
//
//   Input::GetMouseButtonDown(0) / GetMouseButton(0) / GetMouseButtonUp(0)
//   Input::mousePosition(), Input::touchCount()
//   Input::GetKeyDown(KeyCode::Escape)    Escape and the Android back key
//
// Holding Space is a press of its own (the keyboard's and the gamepad's way to hold the
// screen): the primary pointer while no finger or mouse holds it, seen by the game and never
// by the UI's buttons, at the pointer's last position. The arrow keys, Tab, BackTab (Shift+Tab)
// and Return only move and click the UI's keyboard focus (FocusNavigator).
//   Input::multiTouchEnabled() / set_multiTouchEnabled(bool)
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Math.h"

namespace fp {

enum class KeyCode { Escape, Space, Return, Up, Down, Left, Right, Tab, BackTab };

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
  Type type;
  int pointerId = 0;  // 0 for the mouse; a finger's id for touches
  Vector2 position;   // logical screen pixels, origin bottom-left
  KeyCode key = KeyCode::Escape;
};

// The per-engine input state. Backends and the harness queue raw events; BeginFrame folds
// them into this frame's flags.
class InputState {
 public:
  void Queue(const InputEvent& e) {
    if (onQueue) onQueue(e);
    queue_.push_back(e);
  }
  void BeginFrame();

  // The pointer id of the press made by holding Space.
  static constexpr int kKeyPressPointer = -2;

  bool down() const { return down_ && !captured_; }
  bool held() const { return held_ && !captured_; }
  // A press the game saw going down whose release an overlay took (a full-screen ad came up
  // while the screen was held) is released for the game on the first frame it sees again, as
  // a cancel: up() is true, upIsCancel() says no button may take it as a click.
  bool up() const { return (up_ || releaseOwed_) && !captured_; }
  bool upIsCancel() const { return up() && !up_; }
  // An overlay above the game (a full-screen ad) takes this frame's pointer: the game and the
  // UI see none of it. Read the flags first; BeginFrame releases the capture.
  void CaptureFrame() { captured_ = true; }
  bool captured() const { return captured_; }
  // The overlay takes this frame's keys as well (its close and back keys): from now on the
  // game reads every key as up. Read them first; BeginFrame releases them.
  void CaptureKeys() { keysCaptured_ = true; }
  // Whether this frame's press is the one made by holding Space (no button takes it).
  bool downIsKeyPress() const { return down_ && downIsKeyPress_; }
  // Whether this frame's release ends the press made by holding Space (no tap on anything).
  bool upIsKeyPress() const { return up_ && upIsKeyPress_; }
  // Whether a mouse or a finger went down, moved or came up this frame.
  bool pointerActivity() const { return pointerActivity_; }
  Vector2 position() const { return position_; }
  int touchCount() const { return static_cast<int>(fingers_.size()); }
  bool keyDown(KeyCode k) const;
  bool keyHeld(KeyCode k) const;
  bool keyUp(KeyCode k) const;

  bool multiTouchEnabled = true;
  // Optional observer of every queued event, called from Queue (a play recorder listens here).
  std::function<void(const InputEvent&)> onQueue;

 private:
  std::vector<InputEvent> queue_;
  std::vector<int> fingers_;  // pointers currently down that the engine accepted
  int primary_ = -1;          // id of the primary pointer while it is down
  bool down_ = false, held_ = false, up_ = false;
  bool captured_ = false;
  bool gameSawHeld_ = false;  // the primary pointer was held on the last frame the game saw
  bool releaseOwed_ = false;
  bool keysCaptured_ = false;
  bool downIsKeyPress_ = false, upIsKeyPress_ = false;
  bool pointerActivity_ = false;
  Vector2 position_;
  uint32_t keysHeld_ = 0, keysDown_ = 0, keysUp_ = 0;
};

class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static int touchCount();
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool multiTouchEnabled();
  static void set_multiTouchEnabled(bool on);
};

}  // namespace fp
