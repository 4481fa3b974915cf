#pragma once
// DataFolder: where the game keeps its files (preferences, analytics logs, the log, caches).
// --data-dir wins; otherwise $XDG_DATA_HOME/fruitpress, else ~/.local/share/fruitpress.
#include <filesystem>
#include <string>

namespace fp {

class DataFolder {
 public:
  // Resolves and creates the folder, which must be writable; on failure returns an empty path
  // and sets `error`.
  static std::filesystem::path Resolve(const std::string& requested, std::string& error);
  static constexpr const char* kPrefsFile = "prefs.db";
  static constexpr const char* kWindowFile = "window.txt";  // the window's size, place, full screen
  static constexpr const char* kLogFile = "fruitpress.log";  // the log's copy (rotated: .1, .2)
};

}  // namespace fp
