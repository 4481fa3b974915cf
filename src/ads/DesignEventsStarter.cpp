/*
 * Initialises the design-event sink at start, skipping a missing sink and leaving one that is
 * already initialised alone.
 */
#include "ads/DesignEventsStarter.h"

#include "ads/AdGuard.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/DesignEventSink.h"

namespace fp {

void DesignEventsStarter::Start() {
  AdGuard::Run("DesignEventsStarter.Start", [&] {
    DesignEventSink* sink = Analytics::Design();
    if (sink && !sink->IsInitialized()) sink->Initialize();
  });
}

}  // namespace fp
