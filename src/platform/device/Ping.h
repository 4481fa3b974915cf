#pragma once
// Ping: an ICMP echo to an IPv4 address with its round-trip time. It tries the unprivileged
// ICMP socket first and a raw socket second; where neither is allowed the ping fails at once.
// It never blocks: the device system polls open pings once a frame.
//
//   auto p = Device::current().Ping("8.8.8.8", 2.0);   ... later: p->isDone(), p->time
#include <chrono>
#include <memory>
#include <string>

#include "platform/engine/AsyncOperation.h"

namespace fp {

class PingOperation : public AsyncOperation {
 public:
  PingOperation(std::string target, double timeoutSeconds);
  ~PingOperation() override;
  PingOperation(const PingOperation&) = delete;
  PingOperation& operator=(const PingOperation&) = delete;

  const std::string& target() const { return target_; }
  // Round-trip time in milliseconds once done; -1 if it failed or timed out.
  int time = -1;

  // Reads any reply and checks the time-out; completes the operation when it can.
  void Poll();

 private:
  void Start();
  void Finish(int ms, std::string failure = {});
  std::string target_;
  double timeout_;
  int fd_ = -1;
  bool raw_ = false;
  uint16_t id_ = 0;
  uint16_t seq_ = 0;
  std::chrono::steady_clock::time_point sent_;
};

}  // namespace fp
