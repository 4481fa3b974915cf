#pragma once
// InputMapper: turns SDL pointer, touch and key events into engine InputEvents in logical
// screen pixels (origin bottom-left, y up), with the letterbox bars mapped out.
//
//   The mouse is pointer 0; each finger gets its own small id (1, 2, ...) while it is down.
//   Mouse events that SDL synthesizes from touches are ignored, so a tap is one press.
//   A press on a letterbox bar is ignored (and so is its release); moves and releases of a
//   pointer that went down on the picture are clamped to the screen's edge.
//   Escape and the Android back key become KeyCode::Escape; key repeats are dropped.
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "platform/engine/Input.h"
#include "platform/sdl/Viewport.h"

union SDL_Event;

namespace fp::sdl {

class InputMapper {
 public:
  // `viewport` is in drawable pixels; `pixelsPerPoint` converts window points (mouse
  // coordinates) to drawable pixels on high-DPI screens.
  void SetView(const Viewport& viewport, float pixelsPerPointX, float pixelsPerPointY, int outputWidth, int outputHeight);

  // The engine event for an SDL event, if it is one the game reads.
  std::optional<InputEvent> Translate(const SDL_Event& event);

 private:
  std::optional<InputEvent> Pointer(InputEvent::Type type, int pointerId, Vector2 output);
  int FingerId(int64_t sdlFinger, bool allocate);

  Viewport viewport_;
  float pixelsPerPointX_ = 1, pixelsPerPointY_ = 1;
  int outputWidth_ = 1080, outputHeight_ = 1920;
  std::map<int64_t, int> fingers_;  // SDL finger id -> engine pointer id
  std::set<int> down_;              // engine pointer ids that went down on the picture
};

}  // namespace fp::sdl
