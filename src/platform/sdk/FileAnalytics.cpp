/*
 * Turns analytics calls into JSON lines and appends them to one file per sink. Each call builds an
 * ordered JSON object and hands its dump to Append, which opens the stream on first use, rotates
 * it when the size cap would be passed, then writes and flushes. The four streams share the folder
 * and the cap, but each has its own size and failure flag, so one unwritable file leaves the
 * others working.
 */
#include "platform/sdk/FileAnalytics.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/engine/Log.h"

namespace fp {
namespace {

using Json = nlohmann::ordered_json;  // keeps parameters in the order they were given

// Declared early because the two overloads call each other for nested maps.
Json ToJson(const std::vector<AnalyticsEntry>& entries);

Json ToJson(const AnalyticsValue& v) {
  switch (v.kind) {
    case AnalyticsValue::Kind::Text: return v.text;
    case AnalyticsValue::Kind::Number: return v.number;
    case AnalyticsValue::Kind::Map: return ToJson(v.map);
  }
  return nullptr;
}

// A repeated key keeps its first position but takes the last value; an empty list gives {}.
Json ToJson(const std::vector<AnalyticsEntry>& entries) {
  Json obj = Json::object();
  for (const AnalyticsEntry& e : entries) obj[e.key] = ToJson(e.value);
  return obj;
}

std::string UtcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[40];
  const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  char out[64];
  // The milliseconds are padded to three digits, so 7 ms reads ".007Z".
  std::snprintf(out, sizeof out, "%.*s.%03dZ", static_cast<int>(n), buf, static_cast<int>(ms));
  return out;
}

Json Line(const char* kind) {
  Json j = Json::object();
  j["time"] = UtcNow();
  j["kind"] = kind;
  return j;
}

Json EventLine(const std::string& name, const AnalyticsParams& params) {
  Json j = Line("event");
  j["name"] = name;
  j["params"] = ToJson(params.entries());
  return j;
}

}  // namespace

FileAnalytics::FileAnalytics(std::filesystem::path folder, std::uintmax_t maxFileBytes)
    : folder_(std::move(folder)), maxFileBytes_(maxFileBytes) {}

// Append mode keeps lines from earlier runs. A failure sets `failed`, which makes Append drop
// later lines without another attempt or log entry.
bool FileAnalytics::Open(Stream& stream) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::path path = folder_ / stream.file;
  stream.out.open(path, std::ios::app | std::ios::binary);
  if (!stream.out) {
    stream.failed = true;
    Log::Error("analytics: cannot write " + path.string() + "; its events are dropped");
    return false;
  }
  stream.size = std::filesystem::file_size(path, ec);
  if (ec) stream.size = 0;
  return true;
}

// The stream must be closed first, since Open cannot reopen an ofstream that is still open. Open
// may fail here, so the caller checks `failed` again.
void FileAnalytics::Rotate(Stream& stream) {
  stream.out.close();
  const std::filesystem::path path = folder_ / stream.file;
  std::filesystem::path older = path;
  older += ".1";
  std::error_code ec;
  std::filesystem::rename(path, older, ec);
  if (ec) {
    // Without the rename the file would only grow: drop the old lines instead.
    std::filesystem::resize_file(path, 0, ec);
  }
  Open(stream);
}

void FileAnalytics::Append(Stream& stream, const std::string& jsonLine) {
  if (stream.failed) return;
  if (!stream.out.is_open() && !Open(stream)) return;
  const std::uintmax_t bytes = jsonLine.size() + 1;
  // With a cap of 100 and 90 bytes used, a 9-character line plus newline fits exactly, while a
  // 10-character one rotates. An empty file takes a line of any length, because rotating would
  // gain nothing.
  if (stream.size > 0 && stream.size + bytes > maxFileBytes_) {
    Rotate(stream);
    if (stream.failed) return;
  }
  stream.out << jsonLine << '\n';
  stream.out.flush();
  stream.size += bytes;
}

void FileAnalytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
  Append(engine_, EventLine(name, params).dump());
}

void FileAnalytics::Initialize() {
  initialized_ = true;
  Append(design_, Line("initialize").dump());
}

void FileAnalytics::AdEvent(int action, int type, const std::string& sdkName, const std::string& placement) {
  Json j = Line("ad");
  j["action"] = action;
  j["type"] = type;
  j["sdk"] = sdkName;
  j["placement"] = placement;
  Append(design_, j.dump());
}

void FileAnalytics::DesignEvent(const std::string& eventId, float value) {
  Json j = Line("design");
  j["id"] = eventId;
  j["value"] = static_cast<double>(value);
  Append(design_, j.dump());
}

void FileAnalytics::ReportEvent(const std::string& name, const AnalyticsParams& params) {
  Append(eventReport_, EventLine(name, params).dump());
}

void FileAnalytics::CheckDependencies(std::function<void()> done) {
  Append(revenue_, Line("check-dependencies").dump());
  // The callback runs inside this call, after the line is written.
  if (done) done();  // a file needs nothing: the check is over at once
}

void FileAnalytics::EnableCollection() {
  Append(revenue_, Line("enable-collection").dump());
}

void FileAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
  Append(revenue_, EventLine(name, params).dump());
}

}  // namespace fp
