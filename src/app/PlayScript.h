#pragma once
// PlayScript: a play of the game as timed input steps, read from and written to plain text.
//
//   # fruitpress play script v1
//   at 0.5 down 540 400          pointer down at game time 0.5 s (screen pixels, bottom-left)
//   at 1.2 up                    pointer up where it is
//   move 600 420                 no time: right after the step before
//   at 2 click Canvas/Menu/Play  press and release over that button (two frames)
//   wait 1.5                     the next step comes 1.5 s after the one before
//   hold 0.8                     pointer down at its last position, up 0.8 s later
//   key escape                   key down, and up a frame later (escape, space, return, ...)
//   keydown space                a key goes down and stays down (holding space holds the screen)
//   keyup space                  and comes up
//   background                   the app loses the foreground (as the window loses focus)
//   foreground                   and gets it back
//   end 12                       stop the run at this game time (optional, last line)
//
// Times are game seconds. Parse resolves every step to an absolute start time; Format writes
// every step as `at T ...`, so Format then Parse gives the same script back. Every time (and
// every sum of waits and holds) is at most kMaxSeconds, every coordinate at most
// kMaxCoordinate; an empty text is a script with no steps.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace fp {

struct PlayStep {
  enum class Kind { Down, Up, Move, Click, Hold, Key, KeyDown, KeyUp, Background, Foreground };
  Kind kind = Kind::Down;
  double time = 0;                  // game seconds at which the step starts
  std::optional<Vector2> position;  // Down/Up/Hold: where (none: the last position); Move: always
  double duration = 0;              // Hold: seconds the pointer stays down
  std::string path;                 // Click: object path from a scene root
  KeyCode key = KeyCode::Escape;    // Key, KeyDown, KeyUp
  std::string note;                 // a trailing comment, kept for the reader
  int line = 0;                     // source line (0 when not parsed); not compared

  // Game time at which the step's own input is over (a hold lasts `duration`).
  double endTime() const { return time + (kind == Kind::Hold ? duration : 0.0); }
  bool operator==(const PlayStep& o) const;
};

struct PlayScript {
  std::vector<PlayStep> steps;
  double finalWait = 0;        // seconds to keep running after the last step
  std::optional<double> end;   // stop the run at this game time, when given

  bool operator==(const PlayScript&) const = default;

  static constexpr double kMaxSeconds = 24 * 60 * 60;  // one day of game time
  static constexpr float kMaxCoordinate = 100000;      // far beyond any screen
  static constexpr std::size_t kMaxBytes = 16 << 20;   // a script file larger is refused

  // Parses script text. On a bad line returns nullopt and sets `error` to
  // "line N: what is wrong".
  static std::optional<PlayScript> Parse(std::string_view text, std::string& error);
  // Reads and parses a script file of at most kMaxBytes; on failure sets `error` to what is
  // wrong ("cannot read: ...", "larger than ...", "line N: ...").
  static std::optional<PlayScript> ReadFile(const std::filesystem::path& file, std::string& error);
  // The script as text, with a version header; Parse(Format(s)) == s.
  std::string Format() const;

  // Times and coordinates as the script writes them (the shortest text that reads back
  // exactly).
  static std::string FormatNumber(double value);
  static const char* KeyName(KeyCode key);
};

}  // namespace fp
