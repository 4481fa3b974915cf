#pragma once
// EventReportSink: the event-report analytics SDK: named events with a parameter map (level
// progress "Mixora Data1", ad flow "Ads").
#include <string>

#include "platform/sdk/AnalyticsParams.h"

namespace fp {

class EventReportSink {
 public:
  virtual ~EventReportSink() = default;
  virtual void ReportEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

}  // namespace fp
