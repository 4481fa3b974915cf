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
  // A ping that sends nothing and waits for Answer or Lose: the test double's.
  static std::shared_ptr<PingOperation> Scripted(std::string target);
  void Answer(int ms) { Finish(ms); }
  void Lose() { Finish(-1, "no reply"); }
  ~PingOperation() override;
  PingOperation(const PingOperation&) = delete;
  PingOperation& operator=(const PingOperation&) = delete;

  const std::string& target() const { return target_; }
  // Round-trip time in milliseconds once done; -1 if it failed or timed out.
  int time = -1;

  // Reads any reply and checks the time-out; completes the operation when it can.
  void Poll();

 private:
  struct NoSocket {};
  PingOperation(std::string target, NoSocket) : target_(std::move(target)), timeout_(0) {}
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
