#pragma once
// PrefsCommand: `fruitpress prefs`, for testers and support.
//
// Listing prints every stored entry as a `key=value` line sorted by key, and only reads: it
// never creates the file, changes it or moves it (a damaged file is reported and left for the
// game to move aside; SQLite may leave its empty -wal and -shm files beside it). In keys and values a backslash, a control character and, in keys, `=` are
// escaped (`\\`, `\n`, `\r`, `\t`, `\=`, `\xHH`), so each line reads back to one entry.
// Setting stores one value (which opens the store as the game does, and says on standard
// error when it moves a damaged file aside).
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace fp {

struct CommandLine;

class PrefsCommand {
 public:
  // Runs the command on the preference file; returns the process exit code.
  static int Run(const CommandLine& cmd, const std::filesystem::path& file, std::ostream& out,
                 std::ostream& err);
  // Text as listed: escapes as above; `=` too when `isKey`.
  static std::string Escape(std::string_view text, bool isKey);
};

}  // namespace fp
