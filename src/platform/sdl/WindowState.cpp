/*
 * Stores a window's geometry as key=value lines and checks it before use. Read accepts a file only
 * if all five fields parse within their ranges; OnAnyScreen then tells whether that position can
 * still be reached on the present displays.
 */
#include "platform/sdl/WindowState.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"

namespace fp::sdl {
namespace {

// Keeps sums such as x + width far from int overflow: at most 1048576 + 16384 for a state that
// Read accepted.
constexpr int kMaxCoordinate = 1 << 20;
// How much of the window must show on a screen for the player to reach and drag it.
constexpr int kGrabPixels = 48;

// The whole text must be a number, so "12px" and an empty string fail. out may already be changed
// when this returns false.
bool ParseInt(const std::string& text, int lo, int hi, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && out >= lo && out <= hi;
}

}  // namespace

std::optional<WindowState> WindowState::Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::map<std::string, std::string> fields;
  std::string line;
  int lines = 0;
  // Reads at most 16 lines; a repeated key keeps its last value and unknown keys are ignored.
  while (std::getline(in, line) && ++lines <= 16) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    fields[line.substr(0, eq)] = line.substr(eq + 1);
  }
  WindowState s;
  int full = 0;
  // A missing key yields an empty string here, which ParseInt refuses, so an incomplete file
  // counts as damaged.
  const bool ok = ParseInt(fields["x"], -kMaxCoordinate, kMaxCoordinate, s.x) &&
                  ParseInt(fields["y"], -kMaxCoordinate, kMaxCoordinate, s.y) &&
                  ParseInt(fields["width"], kMinSize, kMaxSize, s.width) &&
                  ParseInt(fields["height"], kMinSize, kMaxSize, s.height) && ParseInt(fields["fullscreen"], 0, 1, full);
  if (!ok) {
    Log::Warning("window state in " + path.string() + " is damaged: ignored, the window opens at its default size");
    return std::nullopt;
  }
  s.fullscreen = full == 1;
  return s;
}

bool WindowState::Write(const std::filesystem::path& path) const {
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    // The enclosing block closes the file before the rename. Until then the old state file is
    // untouched, so a failed write loses nothing.
    std::ofstream out(temp, std::ios::trunc);
    out << "x=" << x << "\ny=" << y << "\nwidth=" << width << "\nheight=" << height << "\nfullscreen=" << (fullscreen ? 1 : 0)
        << "\n";
    if (!out.flush()) {
      Log::Warning("cannot write the window state to " + temp.string());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Warning("cannot write the window state to " + path.string() + ": " + ec.message());
    // Comes after the warning because it overwrites ec.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool WindowState::OnAnyScreen(const std::vector<ScreenRect>& screens) const {
  return std::any_of(screens.begin(), screens.end(), [this](const ScreenRect& r) {
    // Overlap on each axis, negative when apart. A window at x 1900, 400 wide, on a 1920-wide
    // screen at 0 shows 1920 - 1900 = 20 pixels, under the 48 needed.
    const long w = std::min<long>(x + width, static_cast<long>(r.x) + r.width) - std::max(x, r.x);
    const long h = std::min<long>(y + height, static_cast<long>(r.y) + r.height) - std::max(y, r.y);
    return w >= std::min(kGrabPixels, width) && h >= std::min(kGrabPixels, height);
  });
}

}  // namespace fp::sdl
