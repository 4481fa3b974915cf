/*
 * Measures the connection with one ping, polled from a coroutine that ends on a reply or on its
 * own time limit and then calls the handler once. busy and tempTime belong to the running probe
 * and are reset before the handler runs.
 */
#include "ads/CheckInternetConnectivity_Tq.h"

#include "ads/AdGuard.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace fp {

void CheckInternetConnectivity_Tq::Awake() {
  // The first object to wake stays the instance; later ones do not replace it.
  if (!_instance) _instance = this;
}

void CheckInternetConnectivity_Tq::CheckInternetConnection(Handler handler) {
  AdGuard::Run("CheckInternetConnectivity_Tq.CheckInternetConnection", [&] {
    if (busy) return;
    busy = true;
    StartCoroutine(Probe(std::move(handler)));
  });
}

Routine CheckInternetConnectivity_Tq::Probe(Handler handler) {
  Device& device = Device::current();
  // The ping's own time-out is a little longer than ours, so a lost reply ends it too.
  std::shared_ptr<PingOperation> ping = device.Ping(device.pingTarget, static_cast<double>(timeOut) + 1.0);
  bool timedOut = false;
  for (;;) {
    co_await WaitForSecondsRealtime(kPollSeconds);
    if (ping->isDone()) break;
    if (tempTime < timeOut) {
      // Adds the current frame's length, not the time waited: at 0.02 s a frame, a timeOut of 1
      // takes about 50 polls.
      tempTime += Time::deltaTime();
      continue;
    }
    timedOut = true;
    break;
  }
  // Cleared before the handler is called, so the handler itself may start the next probe.
  busy = false;
  tempTime = 0;
  const int pingTime = ping->isDone() ? ping->time : -1;
  Log::Info(timedOut ? std::string("ads: probe timed out (no ping reply)")
                     : "ads: probe finished, ping " + std::to_string(pingTime) + " ms");
  AdGuard::Run("CheckInternetConnectivity_Tq.Finish", [&] {
    if (!handler) return;
    if (timedOut) {
      handler(false, pingTime);
    } else {
      // The limit is inclusive: 119 ms is ok, 120 ms is not, and neither is a negative time.
      handler(pingTime >= 0 && pingTime <= kSlowPingMs, pingTime);
    }
  });
}

}  // namespace fp
