/*
 * Picks the folder for the game's files from the request or the environment, creates it with its
 * missing parents, and returns it only when it is a writable directory.
 */
#include "app/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace fp {

std::filesystem::path DataFolder::Resolve(const std::string& requested, std::string& error) {
  std::filesystem::path dir;
  if (!requested.empty()) {
    dir = requested;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    dir = std::filesystem::path(xdg) / "fruitpress";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = std::filesystem::path(home) / ".local" / "share" / "fruitpress";
  } else {
    // With no usable HOME either, the folder is relative to the working directory.
    dir = "fruitpress-data";
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The second test covers a path that exists but is not a folder, in case creating it reported no
  // error.
  if (ec || !std::filesystem::is_directory(dir)) {
    error = "cannot use data folder " + dir.string() + ": " + (ec ? ec.message() : "not a folder");
    return {};
  }
  // A folder the game cannot write to would lose every save without a word.
  if (access(dir.c_str(), W_OK | X_OK) != 0) {
    error = "cannot use data folder " + dir.string() + ": " + std::strerror(errno);
    return {};
  }
  return dir;
}

}  // namespace fp
