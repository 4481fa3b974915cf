#pragma once
// The engine log: levelled messages, an on/off switch, and swappable sinks.
//
//   Log::Info / Log::Warning / Log::Error   write one message (dropped while the log is off,
//                                           except that errors always reach capturing sinks)
//   Log::SetEnabled / Log::Enabled          the switch a scene component flips at start
//   LogCapture                               RAII: records every message while alive (tests)
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  static void SetEnabled(bool on);
  static bool Enabled();

  // Installs a sink that sees every message (enabled or not); returns its id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Whether the default sink (stderr) prints; the app's --quiet and the tests turn it off.
  static void SetConsole(bool on);
};

// Records every log message written while it lives. Thread-safe.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  // Number of entries of the level whose text contains `needle` (all of that level if empty).
  int Count(LogLevel level, std::string_view needle = {}) const;
  bool Contains(std::string_view needle) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  int id_;
};

}  // namespace fp
