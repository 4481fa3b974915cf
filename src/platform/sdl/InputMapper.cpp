/*
 * Translates SDL events one by one into engine events, keeping enough state between calls for
 * presses and releases to pair up. Mouse and fingers go through Pointer, which uses the view last
 * given to SetView and remembers which pointers are down. Keyboard keys, controller buttons and
 * stick directions go through Press and Release, which share held_, a map from each physical
 * source to the key it holds. Controllers are opened and closed by their device events, which
 * arrive once StartGamepads has succeeded.
 */
#include "platform/sdl/InputMapper.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Log.h"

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
  // A move or release of a finger that has no id, such as one whose press was refused, ends here.
  if (!allocate) return -1;
  // Takes the lowest free id, from 1 because the mouse is 0: with 1 and 3 in use, the next finger
  // gets 2.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& kv) { return kv.second == id; })) ++id;
  fingers_[sdlFinger] = id;
  return id;
}

std::optional<InputEvent> InputMapper::Pointer(InputEvent::Type type, int pointerId, Vector2 output) {
  InputEvent e{type, pointerId, {}, KeyCode::Escape};
  // Moves are not checked against this, so a mouse that hovers with no button down still yields
  // PointerMove.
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

namespace {

// Sources of held keys: a keyboard key is its SDL key code (never negative); a controller's
// button or stick axis is a negative number made of its instance id and the input.
constexpr int64_t kStickX = 40, kStickY = 41;
// Instance 2 with the stick's y axis gives -(3 * 64 + 41) = -233, and 233 / 64 = 3 leads back to
// the instance. Inputs must stay below 64, and the stick numbers clear of SDL's button numbers, or
// sources would collide.
int64_t PadSource(int32_t instance, int64_t input) { return -((static_cast<int64_t>(instance) + 1) * 64 + input); }
bool FromPad(int64_t source, int32_t instance) {
  return source < 0 && (-source) / 64 == static_cast<int64_t>(instance) + 1;
}

}  // namespace

InputMapper::~InputMapper() {
  // Controllers must be closed while their subsystem still runs.
  for (const auto& [instance, pad] : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool InputMapper::StartGamepads(std::string* error) {
  // A second start would take another subsystem reference, while the destructor gives back just
  // one.
  if (gamepads_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  gamepads_ = true;
  return true;
}

void InputMapper::Press(int64_t source, KeyCode key, std::vector<InputEvent>& out) {
  if (held_.contains(source)) return;
  // Tested before this source is added, or it would find itself and no KeyDown would ever be sent.
  const bool already = std::any_of(held_.begin(), held_.end(), [&](const auto& kv) { return kv.second == key; });
  held_[source] = key;
  if (!already) out.push_back({InputEvent::Type::KeyDown, 0, {}, key});
}

void InputMapper::Release(int64_t source, std::vector<InputEvent>& out) {
  const auto it = held_.find(source);
  if (it == held_.end()) return;
  // The key is the one stored at the press, not worked out anew: Shift+Tab ends as BackTab even if
  // Shift was let go first, and a controller's A ends as Return even if the focus has gone since.
  const KeyCode key = it->second;
  held_.erase(it);
  const bool still = std::any_of(held_.begin(), held_.end(), [&](const auto& kv) { return kv.second == key; });
  if (!still) out.push_back({InputEvent::Type::KeyUp, 0, {}, key});
}

void InputMapper::OpenPad(int deviceIndex) {
  // The added event carries a device index, which can shift as devices come and go; later events
  // carry the instance id, so the map uses that.
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (instance < 0 || pads_.contains(instance)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("game controller could not be opened: ") + SDL_GetError());
    return;
  }
  pads_[instance] = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

void InputMapper::ClosePad(int32_t instance, std::vector<InputEvent>& out) {
  // Whatever it held lets go, so no key stays down for ever.
  std::vector<int64_t> sources;
  for (const auto& kv : held_) {
    if (FromPad(kv.first, instance)) sources.push_back(kv.first);
  }
  for (int64_t source : sources) Release(source, out);
  const auto it = pads_.find(instance);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  Log::Info("game controller disconnected");
}

void InputMapper::PadButton(int32_t instance, int button, bool down, std::vector<InputEvent>& out) {
  const int64_t source = PadSource(instance, button);
  // Unmapped buttons come here too; they hold nothing, so Release ignores them.
  if (!down) {
    Release(source, out);
    return;
  }
  switch (button) {
    // The focus is asked about only at the press. With no query set, A is Space.
    case SDL_CONTROLLER_BUTTON_A: Press(source, focusQuery_ && focusQuery_() ? KeyCode::Return : KeyCode::Space, out); break;
    case SDL_CONTROLLER_BUTTON_B: Press(source, KeyCode::Escape, out); break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: Press(source, KeyCode::Up, out); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Press(source, KeyCode::Down, out); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Press(source, KeyCode::Left, out); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Press(source, KeyCode::Right, out); break;
    default: break;
  }
}

// The gap between the two thresholds keeps a wavering stick from chattering: 17000 presses Right,
// 12000 keeps it, 9000 releases it, and 12000 again does nothing. A swing from 17000 straight to
// -20000 gives KeyUp Right, then KeyDown Left.
void InputMapper::PadAxis(int32_t instance, int axis, int value, std::vector<InputEvent>& out) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  const bool x = axis == SDL_CONTROLLER_AXIS_LEFTX;
  const int64_t source = PadSource(instance, x ? kStickX : kStickY);
  // SDL's y axis points down.
  const KeyCode toward = value > 0 ? (x ? KeyCode::Right : KeyCode::Down) : (x ? KeyCode::Left : KeyCode::Up);
  const auto it = held_.find(source);
  const int amount = std::abs(value);
  // At rest the value is 0, which counts as Left or Up here, but the amount is below the release
  // threshold, so the held key is let go either way.
  if (it != held_.end()) {
    if (it->second == toward && amount >= kStickRelease) return;  // still pushed that way
    Release(source, out);
  }
  if (amount > kStickPress) Press(source, toward, out);
}

std::vector<InputEvent> InputMapper::Translate(const SDL_Event& ev) {
  using T = InputEvent::Type;
  std::vector<InputEvent> out;
  const auto one = [&out](std::optional<InputEvent> e) {
    if (e) out.push_back(*e);
    return out;
  };
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return out;
      const Vector2 o{static_cast<float>(ev.button.x) * pixelsPerPointX_, static_cast<float>(ev.button.y) * pixelsPerPointY_};
      return one(Pointer(ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, 0, o));
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return out;
      const Vector2 o{static_cast<float>(ev.motion.x) * pixelsPerPointX_, static_cast<float>(ev.motion.y) * pixelsPerPointY_};
      return one(Pointer(T::PointerMove, 0, o));
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // SDL gives finger positions as fractions of the window, so they scale by the output size,
      // not by pixels per point: 0.5 of 1080 is 540.
      const Vector2 o{ev.tfinger.x * static_cast<float>(outputWidth_), ev.tfinger.y * static_cast<float>(outputHeight_)};
      const bool isDown = ev.type == SDL_FINGERDOWN;
      const int id = FingerId(ev.tfinger.fingerId, isDown);
      if (id < 0) return out;
      const T type = isDown ? T::PointerDown : ev.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove;
      auto e = Pointer(type, id, o);
      // The id is freed at the release, or at once if the press was refused, so the rest of that
      // touch is ignored.
      if (type == T::PointerUp || (isDown && !e)) fingers_.erase(ev.tfinger.fingerId);
      return one(e);
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (ev.key.repeat) return out;
      const int64_t source = ev.key.keysym.sym;
      if (ev.type == SDL_KEYUP) {
        Release(source, out);
        return out;
      }
      switch (ev.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: Press(source, KeyCode::Escape, out); break;
        case SDLK_SPACE: Press(source, KeyCode::Space, out); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: Press(source, KeyCode::Return, out); break;
        case SDLK_UP: Press(source, KeyCode::Up, out); break;
        case SDLK_DOWN: Press(source, KeyCode::Down, out); break;
        case SDLK_LEFT: Press(source, KeyCode::Left, out); break;
        case SDLK_RIGHT: Press(source, KeyCode::Right, out); break;
        case SDLK_TAB: Press(source, (ev.key.keysym.mod & KMOD_SHIFT) ? KeyCode::BackTab : KeyCode::Tab, out); break;
        default: break;
      }
      return out;
    }
    // Here `which` is a device index; in the removed event below it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: OpenPad(ev.cdevice.which); return out;
    case SDL_CONTROLLERDEVICEREMOVED: ClosePad(ev.cdevice.which, out); return out;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      PadButton(ev.cbutton.which, ev.cbutton.button, ev.type == SDL_CONTROLLERBUTTONDOWN, out);
      return out;
    case SDL_CONTROLLERAXISMOTION: PadAxis(ev.caxis.which, ev.caxis.axis, ev.caxis.value, out); return out;
    default: return out;
  }
}

}  // namespace fp::sdl
