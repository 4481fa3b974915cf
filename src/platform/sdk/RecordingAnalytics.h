#pragma once
// RecordingAnalytics: a test double for all four analytics sinks that keeps every call in
// order. Install it with engine.System<Analytics>().Install(recording.Sinks()).
#include <string>
#include <vector>

#include "platform/sdk/Analytics.h"
#include "platform/sdk/DesignEventSink.h"
#include "platform/sdk/EngineAnalyticsSink.h"
#include "platform/sdk/EventReportSink.h"
#include "platform/sdk/RevenueSink.h"

namespace fp {

enum class AnalyticsSinkKind { Engine, Design, EventReport, Revenue };

struct RecordedAnalytics {
  AnalyticsSinkKind sink;
  std::string kind;  // "event", "ad", "design", "initialize", "check-dependencies", "enable-collection"
  std::string name;  // event name or design event id
  AnalyticsParams params;
  int action = 0, type = 0;
  std::string sdkName, placement;
  float value = 0;
};

class RecordingAnalytics final : public EngineAnalyticsSink,
                                 public DesignEventSink,
                                 public EventReportSink,
                                 public RevenueSink {
 public:
  AnalyticsSinks Sinks() { return {this, this, this, this}; }
  std::vector<RecordedAnalytics> records;
  // The recorded events of one sink, in order.
  std::vector<RecordedAnalytics> Of(AnalyticsSinkKind sink) const;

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
  bool initialized_ = false;
};

}  // namespace fp
