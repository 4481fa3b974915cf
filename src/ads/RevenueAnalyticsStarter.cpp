/*
 * Runs a coroutine that waits for a network and then chains the sink's dependency check to the
 * enabling of collection. The first check comes before any wait, so a device already online goes
 * straight on.
 */
#include "ads/RevenueAnalyticsStarter.h"

#include "ads/AdGuard.h"
#include "platform/device/Device.h"
#include "platform/engine/EngineResets.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/RevenueSink.h"

namespace fp {
namespace {
const bool kReset = EngineResets::Add([] { RevenueAnalyticsStarter::instance.reset(); });
}  // namespace

void RevenueAnalyticsStarter::Start() {
  AdGuard::Run("RevenueAnalyticsStarter.Start", [&] { StartCoroutine(WaitForNetwork()); });
}

Routine RevenueAnalyticsStarter::WaitForNetwork() {
  while (Device::current().reachability().Get() == NetworkReachability::NotReachable) {
    co_await WaitForSecondsRealtime(kRetrySeconds);
  }
  AdGuard::Run("RevenueAnalyticsStarter.CheckDependencies", [&] {
    RevenueSink* sink = Analytics::Revenue();
    if (!sink) return;
    Ref<RevenueAnalyticsStarter> self(*this);
    // The answer may come after this component or the sink has gone, so both are looked up again;
    // without the component collection is still enabled, only enabled_ stays unset.
    sink->CheckDependencies([self] {
      RevenueSink* s = Analytics::Revenue();
      if (!s) return;
      s->EnableCollection();
      if (RevenueAnalyticsStarter* me = self.get()) me->enabled_ = true;
      Log::Info("analytics: revenue collection enabled");
    });
  });
}

}  // namespace fp
