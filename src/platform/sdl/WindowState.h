#pragma once
// WindowState: where the game's window was and how big, in a small text file of the data
// folder, so the next run opens it the same way.
//
//   Read(path)          the stored state; none when the file is missing (quiet) or damaged
//                       (a warning naming the file)
//   Write(path)         replaces the file whole (a temporary file renamed over it)
//   OnAnyScreen(rects)  whether enough of the window lies on one of the screens to grab it
#include <filesystem>
#include <optional>
#include <vector>

namespace fp::sdl {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class WindowState {
 public:
  static constexpr int kMinSize = 64;
  static constexpr int kMaxSize = 16384;

  int x = 0, y = 0;            // the top-left corner of the windowed (not full-screen) window
  int width = 0, height = 0;
  bool fullscreen = false;

  static std::optional<WindowState> Read(const std::filesystem::path& path);
  bool Write(const std::filesystem::path& path) const;
  bool OnAnyScreen(const std::vector<ScreenRect>& screens) const;

  bool operator==(const WindowState&) const = default;
};

}  // namespace fp::sdl
