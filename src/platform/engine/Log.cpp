/*
 * Sends each message first to stderr, if the switch and the console flag are both on, and then to
 * the registered sinks, which get it whatever the flags say. The flags are atomics read without
 * the lock, while one mutex guards the sink table. LogCapture is such a sink: it registers itself
 * for its lifetime and keeps copies under a second mutex of its own.
 */
#include "platform/engine/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace fp {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  std::atomic<bool> enabled{true};
  std::atomic<bool> console{true};
};

LogState& State() {
  // Built on first use, so logging from another file's static initialiser works too.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warn] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  const bool on = s.enabled.load();
  if (on && s.console.load()) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
  // Sinks run with this non-recursive mutex held, so a sink must not log, add or remove sinks
  // itself.
  std::lock_guard lock(s.mutex);
  for (auto& [id, sink] : s.sinks) sink(level, text);
}

void Log::SetEnabled(bool on) { State().enabled = on; }
bool Log::Enabled() { return State().enabled; }
void Log::SetConsole(bool on) { State().console = on; }

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

LogCapture::LogCapture() {
  id_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(text)});
  });
}

// Removal waits for the log's mutex, so no sink call is still using the entries when they are
// destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

int LogCapture::Count(LogLevel level, std::string_view needle) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& e : entries_) {
    if (e.level == level && (needle.empty() || e.text.find(needle) != std::string::npos)) ++n;
  }
  return n;
}

bool LogCapture::Contains(std::string_view needle) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_) {
    if (e.text.find(needle) != std::string::npos) return true;
  }
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace fp
