#pragma once
// LogFile: a log sink that copies the engine log into a file a player can send to support.
//
//   LogFile(path, maxBytes, keep)   opens `path` afresh (the previous run's file becomes
//                                   path.1, path.1 becomes path.2, ... up to `keep` old files)
//                                   and installs itself as a sink until destroyed
//   Ok()                            whether the file could be opened (if not: logged, no sink)
//
// Writes what the console would show (everything while the log is on, errors always), one
// line each with the UTC time. Past `maxBytes` the file rotates the same way. Errors flush at
// once, so the line that explains a crash is on disk.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/engine/Log.h"

namespace fp {

class LogFile {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;
  static constexpr int kDefaultKeep = 2;

  explicit LogFile(std::filesystem::path path, std::uintmax_t maxBytes = kDefaultMaxBytes, int keep = kDefaultKeep);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool Ok() const { return file_ != nullptr; }

 private:
  void Write(LogLevel level, std::string_view text);
  bool Open();
  void Rotate();

  std::filesystem::path path_;
  std::uintmax_t maxBytes_;
  int keep_;
  std::FILE* file_ = nullptr;
  std::uintmax_t written_ = 0;
  int sinkId_ = 0;
};

}  // namespace fp
