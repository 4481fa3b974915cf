#pragma once
// CheckInternetConnectivity_Tq: the ad framework's connectivity probe, a ping with a time-out.
//
//   CheckInternetConnectivity_Tq::_instance->CheckInternetConnection(
//       [](bool ok, int pingTime) { ... });
//
// One probe at a time: a request while one runs is dropped and its handler never called.
// The probe pings the device's pingTarget and looks every 0.05 s of real time; it gives up
// once `timeOut` seconds of frame time have been counted. ok is true when the reply came
// within 119 ms; pingTime is the round-trip time in milliseconds (-1 without a reply).
#include <functional>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class CheckInternetConnectivity_Tq : public MonoBehaviour {
 public:
  using Handler = std::function<void(bool ok, int pingTime)>;
  static constexpr int kSlowPingMs = 119;  // above this the connection counts as slow
  static constexpr float kPollSeconds = 0.05f;

  static inline Ref<CheckInternetConnectivity_Tq> _instance;
  float timeOut = 1.0f;
  float tempTime = 0;
  bool busy = false;

  void Awake() override;
  void CheckInternetConnection(Handler handler);
  std::string TypeName() const override { return "CheckInternetConnectivity_Tq"; }

 private:
  Routine Probe(Handler handler);
};

}  // namespace fp
