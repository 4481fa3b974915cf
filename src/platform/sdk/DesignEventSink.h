#pragma once
// DesignEventSink: the design-event analytics SDK (ad events and user-interface design
// events). Ad type and action are that SDK's enumeration values (type 2 RewardedVideo,
// 4 Interstitial, 6 Banner; action 1 Clicked .. 6 Loaded).
#include <string>

namespace fp {

class DesignEventSink {
 public:
  virtual ~DesignEventSink() = default;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void AdEvent(int action, int type, const std::string& sdkName, const std::string& placement) = 0;
  virtual void DesignEvent(const std::string& eventId, float value) = 0;
};

}  // namespace fp
