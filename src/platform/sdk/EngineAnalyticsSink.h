#pragma once
// EngineAnalyticsSink: the engine's own analytics service (retention and rewarded-ad clicks).
#include <string>

#include "platform/sdk/AnalyticsParams.h"

namespace fp {

class EngineAnalyticsSink {
 public:
  virtual ~EngineAnalyticsSink() = default;
  virtual void CustomEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

}  // namespace fp
