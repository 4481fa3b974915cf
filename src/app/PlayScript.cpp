/*
 * Turns the text of a play script into timed steps and back. Parse hands the text line by line to
 * a LineReader, which gives each step an absolute start time from a running cursor, checks that
 * the pointer and the keys go down and up in turn, and gives up at the first bad line, naming it
 * in the error. ReadFile puts a size cap in front of Parse. Format goes the other way, and shares
 * one key table with the parser.
 */
#include "app/PlayScript.h"

#include <array>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fp {
namespace {

// 'word', built by appends: gcc 12 at -O3 warns falsely on a "'" + string + ... chain
// (its bug 105329).
std::string Quoted(std::string_view word) {
  std::string out(1, '\'');
  out.append(word);
  out.push_back('\'');
  return out;
}

constexpr const char* kHeader = "# fruitpress play script v1";

// A number for a message: whole numbers in full (100000, not 1e+05).
std::string Readable(double value) {
  // Below 1e15 a whole double is exact and fits long long, so the cast loses nothing: 100000.0
  // gives 100000, while 0.5 falls through to the shortest form.
  if (std::abs(value) < 1e15 && value == std::floor(value)) {
    return std::to_string(static_cast<long long>(value));
  }
  return PlayScript::FormatNumber(value);
}

std::string_view Trim(std::string_view s) {
  // Counting \r as a blank lets files with Windows line ends parse like the others.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// The whole word must be one finite number. from_chars stops at the first character it cannot use,
// so `1.5s` leaves p short of the end and is refused; it also accepts inf and nan, which isfinite
// turns away. On failure out may already have changed.
template <class T>
bool ReadNumber(std::string_view word, T& out) {
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

struct KeyNameEntry {
  const char* name;
  KeyCode key;
};
// Sizes keyDownLine_, which is indexed by key code, so no key in the table below may have a code
// above BackTab.
constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::BackTab) + 1;
// Two names may mean one key. KeyName takes the first match, so `back` is written out again as
// `escape` and `enter` as `return`.
constexpr KeyNameEntry kKeys[] = {
    {"escape", KeyCode::Escape}, {"back", KeyCode::Escape},  {"space", KeyCode::Space},
    {"return", KeyCode::Return}, {"enter", KeyCode::Return}, {"up", KeyCode::Up},
    {"down", KeyCode::Down},     {"left", KeyCode::Left},     {"right", KeyCode::Right},
    {"tab", KeyCode::Tab},       {"backtab", KeyCode::BackTab},
};

// Reads one line into steps; the parse state lives here so each check can name the line.
class LineReader {
 public:
  explicit LineReader(PlayScript& script) : script_(script) {}

  // The step is built locally and appended only after its checks, but the pointer and key state
  // may already have moved when a late check fails. Do not go on with a reader after false; Parse
  // drops it.
  bool Read(int number, std::string_view raw, std::string& error) {
    line_ = number;
    std::string_view body = raw;
    std::string_view note;
    // The first # ends the step wherever it stands: `up 10 20  # click Canvas/Play` gives the body
    // `up 10 20` and the note `click Canvas/Play`. An object path therefore cannot hold a #.
    if (const auto hash = raw.find('#'); hash != std::string_view::npos) {
      body = raw.substr(0, hash);
      note = Trim(raw.substr(hash + 1));
    }
    body = Trim(body);
    if (body.empty()) return true;  // blank or comment only
    // Tested after the blank check, so comments and empty lines may still follow `end`.
    if (endLine_) return Fail(error, "nothing may follow end (line " + std::to_string(endLine_) + ")");

    const auto words = Words(body);
    const std::string_view verb = words[0];
    if (verb == "wait") {
      double d = 0;
      if (words.size() != 2) return Fail(error, "wait takes one duration in seconds");
      if (!Seconds(words[1], d, error)) return false;
      cursor_ += d;
      // Kept beside cursor_, which places the next step, for the case that no step comes: `wait 1`
      // and `wait 0.5` at the end of a script make a final wait of 1.5 s.
      waitSinceStep_ += d;
      return WithinADay(cursor_, error);
    }
    if (verb == "end") {
      double t = 0;
      if (words.size() != 2) return Fail(error, "end takes one game time in seconds");
      if (!Seconds(words[1], t, error)) return false;
      // The margin forgives rounding in summed times: after waits of 0.1 and 0.2 the cursor is
      // 0.30000000000000004, and `end 0.3` still passes.
      if (t + 1e-9 < cursor_) {
        return Fail(error, "end " + PlayScript::FormatNumber(t) + " comes before the steps are over (" +
                               PlayScript::FormatNumber(cursor_) + " s)");
      }
      script_.end = t;
      endLine_ = line_;
      return true;
    }

    PlayStep step;
    step.line = line_;
    step.note = std::string(note);
    step.time = cursor_;
    std::size_t at = 0;  // index of the action word
    if (verb == "at") {
      if (words.size() < 3) return Fail(error, "at needs a time and a step (at 1.5 click Canvas/Play)");
      double t = 0;
      if (!Seconds(words[1], t, error)) return false;
      if (t + 1e-9 < cursor_) {
        return Fail(error, "at " + PlayScript::FormatNumber(t) + " is before the previous step ends (" +
                               PlayScript::FormatNumber(cursor_) + " s)");
      }
      step.time = t;
      at = 2;
    }
    const std::string_view action = words[at];
    if (at > 0 && (action == "at" || action == "wait" || action == "end")) {
      return Fail(error, "at goes with a step: down, up, move, click, hold, key, keydown, keyup, background or foreground");
    }
    const std::vector<std::string_view> args(words.begin() + static_cast<std::ptrdiff_t>(at) + 1, words.end());

    if (action == "down" || action == "up" || action == "move") {
      step.kind = action == "down" ? PlayStep::Kind::Down : action == "up" ? PlayStep::Kind::Up : PlayStep::Kind::Move;
      if (!OptionalPosition(action, args, 0, step, error)) return false;
      if (step.kind == PlayStep::Kind::Move && !step.position) return Fail(error, "move needs a position: move X Y");
      if (step.kind == PlayStep::Kind::Down && downLine_) return PointerIsDown(error);
      if (step.kind == PlayStep::Kind::Up && !downLine_) return Fail(error, "up while the pointer is not down");
      // The line number doubles as the flag: 0 means up, and anything else is the line
      // PointerIsDown names. Set after the checks above, which need the state before this step.
      if (step.kind == PlayStep::Kind::Down) downLine_ = line_;
      if (step.kind == PlayStep::Kind::Up) downLine_ = 0;
    } else if (action == "hold") {
      step.kind = PlayStep::Kind::Hold;
      if (args.empty()) return Fail(error, "hold needs a duration: hold SECONDS [X Y]");
      if (!Seconds(args[0], step.duration, error)) return false;
      if (!OptionalPosition(action, args, 1, step, error)) return false;
      if (downLine_) return PointerIsDown(error);
    } else if (action == "click") {
      step.kind = PlayStep::Kind::Click;
      // The path is the rest of the line, so object names may hold spaces.
      const auto from = static_cast<std::size_t>(action.data() + action.size() - body.data());
      // action is a view into body, so the pointer difference in from is the offset just past the
      // word. In `click Canvas/Play Again` that is 5, and trimming the rest gives `Canvas/Play
      // Again`.
      step.path = std::string(Trim(body.substr(from)));
      if (step.path.empty()) return Fail(error, "click needs an object path: click Canvas/Panel/Button");
      if (downLine_) return PointerIsDown(error);
    } else if (action == "key" || action == "keydown" || action == "keyup") {
      step.kind = action == "key" ? PlayStep::Kind::Key : action == "keydown" ? PlayStep::Kind::KeyDown : PlayStep::Kind::KeyUp;
      if (args.size() != 1) return Fail(error, std::string(action) + " takes one key name (escape, space, return, ...)");
      bool found = false;
      for (const KeyNameEntry& k : kKeys) {
        if (args[0] == k.name) {
          step.key = k.key;
          found = true;
        }
      }
      if (!found) return Fail(error, "unknown key '" + std::string(args[0]) + "' (expected escape, space, return, up, down, left, right, tab or backtab)");
      // Indexed by key, not by name, so `keyup back` closes a `keydown escape`.
      int& downLine = keyDownLine_[static_cast<std::size_t>(step.key)];
      if (step.kind != PlayStep::Kind::KeyUp && downLine) {
        return Fail(error, "key " + std::string(args[0]) + " is already down (since line " + std::to_string(downLine) + ")");
      }
      if (step.kind == PlayStep::Kind::KeyUp && !downLine) {
        return Fail(error, "keyup " + std::string(args[0]) + " while the key is not down");
      }
      if (step.kind == PlayStep::Kind::KeyDown) downLine = line_;
      if (step.kind == PlayStep::Kind::KeyUp) downLine = 0;
    } else if (action == "background" || action == "foreground") {
      step.kind = action == "background" ? PlayStep::Kind::Background : PlayStep::Kind::Foreground;
      if (!args.empty()) return Fail(error, std::string(action) + " takes nothing more");
    } else {
      return Fail(error, "unknown step '" + std::string(action) +
                             "' (expected at, down, up, move, click, hold, key, keydown, keyup, background, foreground, wait or end)");
    }
    if (!WithinADay(step.endTime(), error)) return false;
    cursor_ = step.endTime();
    waitSinceStep_ = 0;
    script_.steps.push_back(std::move(step));
    return true;
  }

  // Call after the last line. A wait with a step behind it is already part of that step's time, so
  // only trailing waits are left to store.
  void Finish() { script_.finalWait = waitSinceStep_; }

 private:
  bool Fail(std::string& error, const std::string& what) const {
    error = "line " + std::to_string(line_) + ": " + what;
    return false;
  }
  bool PointerIsDown(std::string& error) const {
    return Fail(error, "the pointer is already down (since line " + std::to_string(downLine_) + ")");
  }
  bool Seconds(std::string_view word, double& out, std::string& error) const {
    if (!ReadNumber(word, out)) {
      return Fail(error, Quoted(word) + " is not a number of seconds");
    }
    if (out < 0) return Fail(error, "a time must be >= 0, not " + std::string(word));
    return WithinADay(out, error);
  }
  // Takes sums as well as single words: several waits may each be allowed and still push the
  // cursor past the limit.
  bool WithinADay(double seconds, std::string& error) const {
    if (seconds <= PlayScript::kMaxSeconds) return true;
    return Fail(error, "times go up to " + Readable(PlayScript::kMaxSeconds) + " s (one day), not " +
                           Readable(seconds));
  }
  // Reads "[X Y]" from args[first..]; nothing else may follow.
  bool OptionalPosition(std::string_view action, const std::vector<std::string_view>& args, std::size_t first,
                        PlayStep& step, std::string& error) const {
    // first must not exceed args.size(), or this unsigned subtraction wraps. hold passes 1 and has
    // already refused an empty list.
    const std::size_t n = args.size() - first;
    if (n == 0) return true;
    if (n != 2) return Fail(error, std::string(action) + " takes a position as two numbers X Y");
    Vector2 p;
    for (std::size_t i = 0; i < 2; ++i) {
      float& v = i == 0 ? p.x : p.y;
      if (!ReadNumber(args[first + i], v)) {
        return Fail(error, Quoted(args[first + i]) + " is not a screen coordinate");
      }
      if (v < 0) return Fail(error, "screen coordinates are >= 0 (origin bottom-left), not " + std::string(args[first + i]));
      if (v > PlayScript::kMaxCoordinate) {
        return Fail(error, "screen coordinates go up to " + Readable(static_cast<double>(PlayScript::kMaxCoordinate)) +
                               ", not " + std::string(args[first + i]));
      }
    }
    step.position = p;
    return true;
  }

  PlayScript& script_;
  int line_ = 0;
  double cursor_ = 0;         // where a step without `at` starts: the previous step's end plus waits
  double waitSinceStep_ = 0;  // waits after the last step (the final wait, at the end)
  int downLine_ = 0;          // line of the `down` that holds the pointer, 0 while it is up
  std::array<int, kKeyCount> keyDownLine_{};  // per key: line of its `keydown`, 0 while it is up
  int endLine_ = 0;
};

}  // namespace

// line is left out, so steps that say the same thing on different lines are equal. Times are
// compared exactly, with no margin.
bool PlayStep::operator==(const PlayStep& o) const {
  return kind == o.kind && time == o.time && position == o.position && duration == o.duration && path == o.path &&
         key == o.key && note == o.note;
}

std::optional<PlayScript> PlayScript::Parse(std::string_view text, std::string& error) {
  PlayScript script;
  LineReader reader(script);
  int number = 0;
  std::size_t start = 0;
  // With `<=`, an empty text or one ending in a newline gets a pass over an empty line, which Read
  // skips. That pass finds no newline and leaves the loop.
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    const std::size_t stop = nl == std::string_view::npos ? text.size() : nl;
    if (!reader.Read(++number, text.substr(start, stop - start), error)) return std::nullopt;
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  reader.Finish();
  return script;
}

std::optional<PlayScript> PlayScript::ReadFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = std::string("cannot read: ") + std::strerror(errno);
    return std::nullopt;
  }
  // Reading stops one byte past the cap, which tells a file at the cap from a larger one (or
  // from an endless device).
  std::string text;
  char chunk[1 << 16];
  // The last, short read fails the stream, but gcount still tells how many bytes arrived, so they
  // are kept; the next read brings 0 and ends the loop.
  while (text.size() <= kMaxBytes && in.read(chunk, sizeof chunk).gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  // Only a real read error sets bad(); reaching the end of the file does not.
  if (in.bad()) {
    error = "cannot read the file";
    return std::nullopt;
  }
  if (text.size() > kMaxBytes) {
    error = "larger than " + std::to_string(kMaxBytes >> 20) + " MiB; not a play script";
    return std::nullopt;
  }
  return Parse(text, error);
}

// to_chars without a precision writes the shortest text that reads back to the same double,
// whatever the locale, so 0.1 stays 0.1.
std::string PlayScript::FormatNumber(double value) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

const char* PlayScript::KeyName(KeyCode key) {
  for (const KeyNameEntry& k : kKeys) {
    if (k.key == key) return k.name;
  }
  return "escape";
}

namespace {
// Coordinates are floats: their shortest float text reads back to the same float.
std::string Coordinate(float v) {
  // Going through double would print 0.1f as 0.10000000149011612.
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("0");
}
}  // namespace

// Each step carries its absolute time, so no waits are needed between steps and the times do not
// drift through repeated adding.
std::string PlayScript::Format() const {
  std::ostringstream out;
  out << kHeader << "\n";
  for (const PlayStep& s : steps) {
    out << "at " << FormatNumber(s.time) << ' ';
    switch (s.kind) {
      case PlayStep::Kind::Down: out << "down"; break;
      case PlayStep::Kind::Up: out << "up"; break;
      case PlayStep::Kind::Move: out << "move"; break;
      case PlayStep::Kind::Hold: out << "hold " << FormatNumber(s.duration); break;
      case PlayStep::Kind::Click: out << "click " << s.path; break;
      case PlayStep::Kind::Key: out << "key " << KeyName(s.key); break;
      case PlayStep::Kind::KeyDown: out << "keydown " << KeyName(s.key); break;
      case PlayStep::Kind::KeyUp: out << "keyup " << KeyName(s.key); break;
      case PlayStep::Kind::Background: out << "background"; break;
      case PlayStep::Kind::Foreground: out << "foreground"; break;
    }
    if (s.position) out << ' ' << Coordinate(s.position->x) << ' ' << Coordinate(s.position->y);
    if (!s.note.empty()) out << "  # " << s.note;
    out << "\n";
  }
  // The wait goes first, as the parser accepts nothing after `end`. It counts from the end of the
  // last step, and `end` may not come before it is over.
  if (finalWait > 0) out << "wait " << FormatNumber(finalWait) << "\n";
  if (end) out << "end " << FormatNumber(*end) << "\n";
  return out.str();
}

}  // namespace fp
