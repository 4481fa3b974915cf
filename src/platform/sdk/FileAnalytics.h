#pragma once
// FileAnalytics: the default backend of all four analytics sinks. Each sink appends one JSON
// object a line (JSON Lines) to its own file in `folder`, flushed at every line:
//   engine.jsonl        EngineAnalyticsSink     event-report.jsonl  EventReportSink
//   design.jsonl        DesignEventSink         revenue.jsonl       RevenueSink
// Every line has "time" (UTC, ISO 8601 with milliseconds), "kind" and the kind's fields; the
// README lists them. A folder or file that cannot be written logs one error and drops events.
// Each file is kept under `maxFileBytes`: a line that would take it past that renames it to
// "<file>.1" (replacing the one before) and starts it afresh, so a sink never holds more
// than about twice the cap on disk.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdk/Analytics.h"
#include "platform/sdk/DesignEventSink.h"
#include "platform/sdk/EngineAnalyticsSink.h"
#include "platform/sdk/EventReportSink.h"
#include "platform/sdk/RevenueSink.h"

namespace fp {

class FileAnalytics final : public EngineAnalyticsSink,
                            public DesignEventSink,
                            public EventReportSink,
                            public RevenueSink {
 public:
  static constexpr const char* kEngineFile = "engine.jsonl";
  static constexpr const char* kDesignFile = "design.jsonl";
  static constexpr const char* kEventReportFile = "event-report.jsonl";
  static constexpr const char* kRevenueFile = "revenue.jsonl";

  static constexpr std::uintmax_t kDefaultMaxFileBytes = 4 << 20;

  explicit FileAnalytics(std::filesystem::path folder,
                         std::uintmax_t maxFileBytes = kDefaultMaxFileBytes);
  const std::filesystem::path& folder() const { return folder_; }
  AnalyticsSinks Sinks() { return {this, this, this, this}; }

  void CustomEvent(const std::string& name, const AnalyticsParams& params) override;
  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void AdEvent(int action, int type, const std::string& sdkName, const std::string& placement) override;
  void DesignEvent(const std::string& eventId, float value) override;
  void ReportEvent(const std::string& name, const AnalyticsParams& params) override;
  void CheckDependencies(std::function<void()> done) override;
  void EnableCollection() override;
  void LogEvent(const std::string& name, const AnalyticsParams& params) override;

 private:
  struct Stream {
    const char* file;
    std::ofstream out;
    std::uintmax_t size = 0;  // bytes in the file
    bool failed = false;
  };
  void Append(Stream& stream, const std::string& jsonLine);
  bool Open(Stream& stream);
  void Rotate(Stream& stream);

  std::filesystem::path folder_;
  std::uintmax_t maxFileBytes_;
  Stream engine_{kEngineFile, {}};
  Stream design_{kDesignFile, {}};
  Stream eventReport_{kEventReportFile, {}};
  Stream revenue_{kRevenueFile, {}};
  bool initialized_ = false;
};

}  // namespace fp
