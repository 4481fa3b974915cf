#include "platform/sdl/InputMapper.h"

#include <SDL.h>

#include <algorithm>

namespace fp::sdl {

void InputMapper::SetView(const Viewport& viewport, float pixelsPerPointX, float pixelsPerPointY, int outputWidth,
                          int outputHeight) {
  viewport_ = viewport;
  pixelsPerPointX_ = pixelsPerPointX;
  pixelsPerPointY_ = pixelsPerPointY;
  outputWidth_ = outputWidth;
  outputHeight_ = outputHeight;
}

int InputMapper::FingerId(int64_t sdlFinger, bool allocate) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& kv) { return kv.second == id; })) ++id;
  fingers_[sdlFinger] = id;
  return id;
}

std::optional<InputEvent> InputMapper::Pointer(InputEvent::Type type, int pointerId, Vector2 output) {
  InputEvent e{type, pointerId, {}, KeyCode::Escape};
  const bool wasDown = down_.contains(pointerId);
  if (type == InputEvent::Type::PointerDown) {
    if (wasDown) return std::nullopt;
    if (!viewport_.Contains(output)) return std::nullopt;
    down_.insert(pointerId);
  } else if (type == InputEvent::Type::PointerUp) {
    if (!wasDown) return std::nullopt;
    down_.erase(pointerId);
  }
  Vector2 logical = viewport_.ToLogical(output);
  logical.x = std::clamp(logical.x, 0.0f, static_cast<float>(viewport_.logicalWidth()));
  logical.y = std::clamp(logical.y, 0.0f, static_cast<float>(viewport_.logicalHeight()));
  e.position = logical;
  return e;
}

std::optional<InputEvent> InputMapper::Translate(const SDL_Event& ev) {
  using T = InputEvent::Type;
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      const Vector2 out{static_cast<float>(ev.button.x) * pixelsPerPointX_, static_cast<float>(ev.button.y) * pixelsPerPointY_};
      return Pointer(ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, 0, out);
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      const Vector2 out{static_cast<float>(ev.motion.x) * pixelsPerPointX_, static_cast<float>(ev.motion.y) * pixelsPerPointY_};
      return Pointer(T::PointerMove, 0, out);
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const Vector2 out{ev.tfinger.x * static_cast<float>(outputWidth_), ev.tfinger.y * static_cast<float>(outputHeight_)};
      const bool isDown = ev.type == SDL_FINGERDOWN;
      const int id = FingerId(ev.tfinger.fingerId, isDown);
      if (id < 0) return std::nullopt;
      const T type = isDown ? T::PointerDown : ev.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove;
      auto e = Pointer(type, id, out);
      if (type == T::PointerUp || (isDown && !e)) fingers_.erase(ev.tfinger.fingerId);
      return e;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (ev.key.repeat) return std::nullopt;
      KeyCode key;
      switch (ev.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: key = KeyCode::Escape; break;
        case SDLK_SPACE: key = KeyCode::Space; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = KeyCode::Return; break;
        default: return std::nullopt;
      }
      return InputEvent{ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, 0, {}, key};
    }
    default: return std::nullopt;
  }
}

}  // namespace fp::sdl
