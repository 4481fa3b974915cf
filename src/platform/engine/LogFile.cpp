/*
 * Keeps a size-limited text log on disk with a few numbered predecessors. The constructor shifts
 * the old files, opens a fresh one and only then registers the sink, so its own failure warning
 * never reaches Write. Each later message arrives through that sink, which may rotate and reopen
 * before writing.
 */
#include "platform/engine/LogFile.h"

#include <ctime>
#include <string>
#include <system_error>

namespace fp {
namespace {

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warn";
    case LogLevel::Error: return "error";
  }
  return "?";
}

std::filesystem::path Numbered(const std::filesystem::path& path, int n) {
  return path.string() + "." + std::to_string(n);
}

}  // namespace

LogFile::LogFile(std::filesystem::path path, std::uintmax_t maxBytes, int keep)
    : path_(std::move(path)), maxBytes_(maxBytes), keep_(keep < 0 ? 0 : keep) {
  Rotate();
  if (!Open()) {
    Log::Warning("no log file: cannot write " + path_.string());
    return;
  }
  sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) { Write(level, text); });
}

LogFile::~LogFile() {
  // Sink ids start at 1, so 0 means none was installed. The sink goes before the file closes, as
  // it writes to it.
  if (sinkId_) Log::RemoveSink(sinkId_);
  if (file_) std::fclose(file_);
}

bool LogFile::Open() {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  file_ = std::fopen(path_.c_str(), "w");
  written_ = 0;
  return file_ != nullptr;
}

// Shifts path -> path.1 -> path.2 ...; the oldest beyond `keep` goes. Failures leave files be.
void LogFile::Rotate() {
  std::error_code ec;
  if (keep_ == 0) {
    std::filesystem::remove(path_, ec);
    return;
  }
  std::filesystem::remove(Numbered(path_, keep_), ec);
  // Runs from the highest number down so no file overwrites one not yet moved. With keep_ 2,
  // path.2 is removed, path.1 becomes path.2, then path becomes path.1.
  for (int n = keep_ - 1; n >= 1; --n) std::filesystem::rename(Numbered(path_, n), Numbered(path_, n + 1), ec);
  std::filesystem::rename(path_, Numbered(path_, 1), ec);
}

// Called under the log's lock, so one writer at a time.
void LogFile::Write(LogLevel level, std::string_view text) {
  if (!file_ || (level != LogLevel::Error && !Log::Enabled())) return;
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &utc);
  std::string line = std::string(stamp) + " [" + LevelName(level) + "] ";
  line.append(text);
  line += '\n';
  // An empty file takes a line of any length, so an oversized line cannot cause endless rotation.
  if (written_ > 0 && written_ + line.size() > maxBytes_) {
    std::fclose(file_);
    file_ = nullptr;
    Rotate();
    if (!Open()) return;
  }
  written_ += std::fwrite(line.data(), 1, line.size(), file_);
  if (level == LogLevel::Error) std::fflush(file_);
}

}  // namespace fp
