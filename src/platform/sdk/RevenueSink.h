#pragma once
// RevenueSink: the revenue analytics SDK: "ad_impression" events with ordered parameters.
// CheckDependencies calls `done` once the check is over, whatever its outcome.
#include <functional>
#include <string>

#include "platform/sdk/AnalyticsParams.h"

namespace fp {

class RevenueSink {
 public:
  virtual ~RevenueSink() = default;
  virtual void CheckDependencies(std::function<void()> done) = 0;
  virtual void EnableCollection() = 0;
  virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

}  // namespace fp
