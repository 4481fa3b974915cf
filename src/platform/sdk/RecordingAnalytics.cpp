/*
 * Keeps analytics calls in memory so that tests can inspect them. Each sink method appends one
 * record to the shared `records` list, tagged with its sink and kind, so the order of calls across
 * sinks is preserved. Fields a call does not use stay empty or zero.
 */
#include "platform/sdk/RecordingAnalytics.h"

namespace fp {

// Returns copies, so the result does not change when more calls are recorded.
std::vector<RecordedAnalytics> RecordingAnalytics::Of(AnalyticsSinkKind sink) const {
  std::vector<RecordedAnalytics> out;
  for (const RecordedAnalytics& r : records) {
    if (r.sink == sink) out.push_back(r);
  }
  return out;
}

void RecordingAnalytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
  records.push_back({AnalyticsSinkKind::Engine, "event", name, params, 0, 0, {}, {}, 0});
}

void RecordingAnalytics::Initialize() {
  initialized_ = true;
  records.push_back({AnalyticsSinkKind::Design, "initialize", {}, {}, 0, 0, {}, {}, 0});
}

void RecordingAnalytics::AdEvent(int action, int type, const std::string& sdkName, const std::string& placement) {
  // The values follow the member order of RecordedAnalytics, so reordering that struct means
  // changing every push_back here.
  records.push_back({AnalyticsSinkKind::Design, "ad", {}, {}, action, type, sdkName, placement, 0});
}

void RecordingAnalytics::DesignEvent(const std::string& eventId, float value) {
  // The event id goes into `name`.
  records.push_back({AnalyticsSinkKind::Design, "design", eventId, {}, 0, 0, {}, {}, value});
}

void RecordingAnalytics::ReportEvent(const std::string& name, const AnalyticsParams& params) {
  records.push_back({AnalyticsSinkKind::EventReport, "event", name, params, 0, 0, {}, {}, 0});
}

void RecordingAnalytics::CheckDependencies(std::function<void()> done) {
  records.push_back({AnalyticsSinkKind::Revenue, "check-dependencies", {}, {}, 0, 0, {}, {}, 0});
  // Runs after the record is added, so calls made by the callback are recorded behind it.
  if (done) done();
}

void RecordingAnalytics::EnableCollection() {
  records.push_back({AnalyticsSinkKind::Revenue, "enable-collection", {}, {}, 0, 0, {}, {}, 0});
}

void RecordingAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
  records.push_back({AnalyticsSinkKind::Revenue, "event", name, params, 0, 0, {}, {}, 0});
}

}  // namespace fp
