#pragma once
// RevenueAnalyticsStarter: starts the revenue analytics sink once the device has a network.
// When it starts it checks reachability, and every 60 s of real time until there is one; then
// it asks the sink to check its dependencies and, when that check is over (whatever its
// outcome), enables collection and logs so. A singleton, set when created.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class RevenueAnalyticsStarter : public MonoBehaviour {
 public:
  static constexpr float kRetrySeconds = 60;
  static inline Ref<RevenueAnalyticsStarter> instance;

  void Awake() override { instance = this; }
  void Start() override;
  bool collectionEnabled() const { return enabled_; }
  std::string TypeName() const override { return "RevenueAnalyticsStarter"; }

 private:
  Routine WaitForNetwork();
  bool enabled_ = false;
};

}  // namespace fp
