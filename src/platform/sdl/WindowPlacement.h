#pragma once
// WindowPlacement: the window's size, position and full-screen state, restored at start from
// the window-state file and stored again when the backend closes; F11 and Alt+Enter switch
// full screen.
//
//   WindowPlacement(file, defaultWidth, defaultHeight)   reads the file (an empty path: none)
//   Restored()              the geometry to create the window with (unknown: centred default)
//   Attach(window)          goes full screen if it was
//   HandleEvent(event)      true when the event was the full-screen key (consumed)
//   Save()                  writes the file (nothing without one)
//   SetIcon(window, rgba)   the window's icon from RGBA pixels
#include <filesystem>

#include "platform/sdl/WindowState.h"

struct SDL_Window;
union SDL_Event;

namespace fp {
struct Texture2D;
}  // namespace fp

namespace fp::sdl {

class WindowPlacement {
 public:
  WindowPlacement(std::filesystem::path file, int defaultWidth, int defaultHeight);

  // x and y may be SDL's "centred" value.
  struct Geometry {
    int x, y, width, height;
  };
  Geometry Restored() const;
  void Attach(SDL_Window* window);
  bool HandleEvent(const SDL_Event& event);
  void Save();
  static void SetIcon(SDL_Window* window, const Texture2D& icon);

 private:
  void ToggleFullscreen();
  void Remember();

  std::filesystem::path file_;
  SDL_Window* window_ = nullptr;
  WindowState state_;
  bool known_ = false;  // whether state_ holds a position
};

}  // namespace fp::sdl
