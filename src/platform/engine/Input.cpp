/*
 * Turns the events queued since the last frame into press, hold and release flags. BeginFrame
 * clears the one-frame flags, replays the queue in order and then works out whether a release is
 * still owed to the game. Held keys, accepted fingers, the primary pointer and its position carry
 * over between frames.
 */
#include "platform/engine/Input.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace fp {
namespace {
// One bit per key from its enum position: Escape is 1, Space 2, Return 4. The mask has 32 bits, so
// positions must stay below 32.
uint32_t Bit(KeyCode k) { return 1u << static_cast<unsigned>(k); }
constexpr int kNoPointer = -1;
}  // namespace

void InputState::BeginFrame() {
  // Must come before captured_ is cleared and before new events change held_. After a captured
  // frame the old value stays, so a hold the game saw is remembered while the overlay is up.
  if (!captured_) gameSawHeld_ = held_;  // what the game saw of the last frame
  down_ = up_ = false;
  captured_ = keysCaptured_ = false;
  downIsKeyPress_ = upIsKeyPress_ = false;
  pointerActivity_ = false;
  keysDown_ = keysUp_ = 0;
  for (const InputEvent& e : queue_) {
    const bool known = std::find(fingers_.begin(), fingers_.end(), e.pointerId) != fingers_.end();
    if (e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerMove ||
        e.type == InputEvent::Type::PointerUp) {
      pointerActivity_ = true;
    }
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        if (known) break;
        // The ignored finger is not added to fingers_, so its PointerUp is dropped as unknown.
        if (!multiTouchEnabled && !fingers_.empty()) break;  // a second finger is ignored
        fingers_.push_back(e.pointerId);
        if (primary_ == kNoPointer) {
          primary_ = e.pointerId;
          down_ = held_ = true;
          position_ = e.position;
        }
        break;
      case InputEvent::Type::PointerMove:
        // With no finger or mouse holding, pointer 0 still moves the position, so a hovering mouse
        // is tracked.
        if (e.pointerId == primary_ || ((primary_ == kNoPointer || primary_ == kKeyPressPointer) && e.pointerId == 0)) {
          position_ = e.position;
        }
        break;
      case InputEvent::Type::PointerUp:
        if (!known) break;
        std::erase(fingers_, e.pointerId);
        if (e.pointerId == primary_) {
          // Another finger still down is not promoted; a new press has to become primary.
          primary_ = kNoPointer;
          up_ = true;
          held_ = false;
          position_ = e.position;
        }
        break;
      case InputEvent::Type::KeyDown:
        // Key repeat gives no second press.
        if (keysHeld_ & Bit(e.key)) break;
        keysDown_ |= Bit(e.key);
        keysHeld_ |= Bit(e.key);
        // Space holds the screen where the pointer last was, unless a finger already does.
        if (e.key == KeyCode::Space && primary_ == kNoPointer) {
          primary_ = kKeyPressPointer;
          down_ = held_ = true;
          downIsKeyPress_ = true;
        }
        break;
      case InputEvent::Type::KeyUp:
        if (!(keysHeld_ & Bit(e.key))) break;
        keysUp_ |= Bit(e.key);
        keysHeld_ &= ~Bit(e.key);
        if (e.key == KeyCode::Space && primary_ == kKeyPressPointer) {
          primary_ = kNoPointer;
          up_ = upIsKeyPress_ = true;
          held_ = false;
        }
        break;
    }
  }
  queue_.clear();
  // Example: held in frame 1, lifted in captured frame 2. In frame 3 gameSawHeld_ is still true
  // while held_ and up_ are false, so a release is owed; frame 4 sets gameSawHeld_ to false and
  // the debt ends.
  releaseOwed_ = gameSawHeld_ && !held_ && !up_;
}

bool InputState::keyDown(KeyCode k) const { return !keysCaptured_ && (keysDown_ & Bit(k)); }
bool InputState::keyHeld(KeyCode k) const { return !keysCaptured_ && (keysHeld_ & Bit(k)); }
bool InputState::keyUp(KeyCode k) const { return !keysCaptured_ && (keysUp_ & Bit(k)); }

// Only the primary pointer (button 0) exists on a phone; other buttons read as not pressed.
bool Input::GetMouseButtonDown(int button) { return button == 0 && Engine::Current().input().down(); }
bool Input::GetMouseButton(int button) { return button == 0 && Engine::Current().input().held(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Engine::Current().input().up(); }
Vector3 Input::mousePosition() { return Engine::Current().input().position(); }
int Input::touchCount() { return Engine::Current().input().touchCount(); }
bool Input::GetKeyDown(KeyCode key) { return Engine::Current().input().keyDown(key); }
bool Input::GetKey(KeyCode key) { return Engine::Current().input().keyHeld(key); }
bool Input::GetKeyUp(KeyCode key) { return Engine::Current().input().keyUp(key); }
bool Input::multiTouchEnabled() { return Engine::Current().input().multiTouchEnabled; }
void Input::set_multiTouchEnabled(bool on) { Engine::Current().input().multiTouchEnabled = on; }

}  // namespace fp
