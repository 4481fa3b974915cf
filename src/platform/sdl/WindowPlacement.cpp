/*
 * Carries a window's geometry from one run to the next and switches full screen. The constructor
 * loads the stored state, Restored supplies the geometry for creating the window, and Attach must
 * then hand that window over before events or Save have any effect. Move and resize events refresh
 * state_ through Remember, which leaves the windowed geometry alone during full screen, so both
 * ToggleFullscreen and the next run can go back to it.
 */
#include "platform/sdl/WindowPlacement.h"

#include <SDL.h>

#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"

namespace fp::sdl {
namespace {

std::vector<ScreenRect> Screens() {
  std::vector<ScreenRect> screens;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r;
    // The usable area leaves out taskbars and docks; the full bounds stand in when it can't be
    // read. A display that fails both is skipped.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0) screens.push_back({r.x, r.y, r.w, r.h});
  }
  return screens;
}

}  // namespace

WindowPlacement::WindowPlacement(std::filesystem::path file, int defaultWidth, int defaultHeight) : file_(std::move(file)) {
  state_.width = defaultWidth;
  state_.height = defaultHeight;
  if (file_.empty()) return;
  auto stored = WindowState::Read(file_);
  if (!stored) return;
  // A rejected state is dropped whole: its size and full-screen flag go too, and the defaults set
  // above remain.
  if (!stored->OnAnyScreen(Screens())) {
    Log::Warning("the stored window position is off every screen: ignored, the window opens centred");
    return;
  }
  state_ = *stored;
  known_ = true;
}

WindowPlacement::Geometry WindowPlacement::Restored() const {
  if (!known_) return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, state_.width, state_.height};
  return {state_.x, state_.y, state_.width, state_.height};
}

void WindowPlacement::Attach(SDL_Window* window) {
  window_ = window;
  // state_ still holds the windowed geometry here, ready for leaving full screen. On failure the
  // flag is cleared, or Remember would ignore the window and the next toggle would try to leave a
  // mode it never entered.
  if (window_ && state_.fullscreen && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning(std::string("full screen did not start: ") + SDL_GetError());
    state_.fullscreen = false;
  }
}

bool WindowPlacement::HandleEvent(const SDL_Event& e) {
  if (!window_) return false;
  // Key repeats are left out so that holding the key down switches once instead of flipping back
  // and forth.
  if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    const SDL_Keycode key = e.key.keysym.sym;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
      ToggleFullscreen();
      return true;
    }
  }
  if (e.type == SDL_KEYUP && (e.key.keysym.sym == SDLK_F11 ||
                              ((e.key.keysym.mod & KMOD_ALT) && e.key.keysym.sym == SDLK_RETURN))) {
    return true;
  }
  if (e.type == SDL_WINDOWEVENT &&
      (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    Remember();
  }
  return false;
}

void WindowPlacement::ToggleFullscreen() {
  const bool on = !state_.fullscreen;
  if (!on) {
    if (SDL_SetWindowFullscreen(window_, 0) != 0) return;
    state_.fullscreen = false;
    // Back to where the windowed window was.
    if (known_) {
      SDL_SetWindowSize(window_, state_.width, state_.height);
      SDL_SetWindowPosition(window_, state_.x, state_.y);
    }
    return;
  }
  // Must come before the switch: afterwards Remember returns early and the latest windowed
  // geometry would be lost.
  Remember();
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning(std::string("full screen did not start: ") + SDL_GetError());
    return;
  }
  state_.fullscreen = true;
}

// Keeps the windowed geometry; full-screen and maximised sizes are not the window's own.
void WindowPlacement::Remember() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (state_.fullscreen || (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  // Read rejects sizes below kMinSize as damaged, so such a size is never stored and the previous
  // geometry stays.
  if (w < WindowState::kMinSize || h < WindowState::kMinSize) return;
  state_.x = x;
  state_.y = y;
  state_.width = w;
  state_.height = h;
  known_ = true;
}

void WindowPlacement::Save() {
  if (file_.empty() || !window_) return;
  // In full screen this changes nothing, so the file gets the last windowed geometry together with
  // fullscreen=1.
  Remember();
  if (known_) state_.Write(file_);
}

void WindowPlacement::SetIcon(SDL_Window* window, const Texture2D& icon) {
  // The surface below reads the pixel buffer directly, so its size must match exactly: a 64x64
  // icon needs 16384 bytes.
  if (!window || icon.width <= 0 || icon.height <= 0 ||
      icon.rgba.size() != static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height) * 4) {
    return;
  }
  // The surface borrows the icon's pixels instead of copying them. SDL keeps its own copy of the
  // icon, so the surface can be freed straight after.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width, icon.height, 32,
                                                      icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(window, s);
  SDL_FreeSurface(s);
}

}  // namespace fp::sdl
