/*
 * Sends one ICMP echo request and matches its reply without blocking. Start runs inside the
 * constructor, so a bad address, a refused socket or a failed send leaves the operation already
 * done when the caller gets it. Otherwise the socket stays open and repeated Poll calls look for
 * the reply or the time-out. Each ending goes through Finish, which closes the socket and sets the
 * time.
 */
#include "platform/device/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"

namespace fp {
namespace {

uint16_t Checksum(const uint8_t* data, std::size_t len) {
  uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < len; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
  // An odd last byte counts as the high half of a word padded with zero.
  if (len & 1) sum += static_cast<uint32_t>(data[len - 1] << 8);
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

uint16_t g_nextId = 0x4650;

}  // namespace

PingOperation::PingOperation(std::string target, double timeoutSeconds)
    : target_(std::move(target)), timeout_(timeoutSeconds) {
  Start();
}

std::shared_ptr<PingOperation> PingOperation::Scripted(std::string target) {
  return std::shared_ptr<PingOperation>(new PingOperation(std::move(target), NoSocket{}));
}

PingOperation::~PingOperation() {
  if (fd_ >= 0) close(fd_);
}

void PingOperation::Finish(int ms, std::string failure) {
  if (fd_ >= 0) close(fd_);
  // Clearing the descriptor keeps the destructor from closing it a second time.
  fd_ = -1;
  // Set before Complete or Fail, so the time is in place once the operation reads as done.
  time = ms;
  if (failure.empty()) {
    Complete();
  } else {
    Fail(std::move(failure));
  }
}

void PingOperation::Start() {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  if (inet_pton(AF_INET, target_.c_str(), &addr.sin_addr) != 1) {
    Finish(-1, "not an IPv4 address: " + target_);
    return;
  }
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd_ < 0) {
    fd_ = socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    raw_ = fd_ >= 0;
  }
  if (fd_ < 0) {
    Finish(-1, std::string("no ICMP socket allowed: ") + std::strerror(errno));
    return;
  }
  // The sequence is 1 for each ping, so on a raw socket the id is what tells concurrent pings
  // apart.
  id_ = g_nextId++;
  seq_ = 1;
  uint8_t packet[16] = {};
  packet[0] = ICMP_ECHO;
  packet[4] = static_cast<uint8_t>(id_ >> 8);
  packet[5] = static_cast<uint8_t>(id_);
  packet[6] = static_cast<uint8_t>(seq_ >> 8);
  packet[7] = static_cast<uint8_t>(seq_);
  std::memcpy(packet + 8, "fruitprs", 8);
  // The checksum is taken while its own two bytes are still zero, then stored high byte first.
  const uint16_t sum = Checksum(packet, sizeof packet);
  packet[2] = static_cast<uint8_t>(sum >> 8);
  packet[3] = static_cast<uint8_t>(sum);
  sent_ = std::chrono::steady_clock::now();
  if (sendto(fd_, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0) {
    Finish(-1, std::string("ping send failed: ") + std::strerror(errno));
  }
}

void PingOperation::Poll() {
  if (isDone() || fd_ < 0) return;  // a scripted ping waits for its answer
  uint8_t buf[1500];
  for (;;) {
    const ssize_t n = recv(fd_, buf, sizeof buf, 0);
    // The socket is non-blocking, so an empty queue ends the loop here, as does any other receive
    // error; the time-out below still applies.
    if (n < 0) break;
    std::size_t at = 0;
    if (raw_) {
      if (n < 20) continue;
      // The low four bits give the header length in 32-bit words: 0x45 means 5 words, 20 bytes.
      at = static_cast<std::size_t>(buf[0] & 0x0f) * 4;  // skip the IP header
    }
    if (static_cast<std::size_t>(n) < at + 8) continue;
    const uint8_t* icmp = buf + at;
    if (icmp[0] != ICMP_ECHOREPLY) continue;  // e.g. our own request, seen on loopback
    const auto seq = static_cast<uint16_t>(icmp[6] << 8 | icmp[7]);
    const auto id = static_cast<uint16_t>(icmp[4] << 8 | icmp[5]);
    // The unprivileged socket rewrites the id itself; only raw replies carry ours.
    if (seq != seq_ || (raw_ && id != id_)) continue;
    const auto rtt = std::chrono::steady_clock::now() - sent_;
    Finish(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(rtt).count()));
    return;
  }
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent_).count();
  // Checked after the queue is drained, so a matching reply already waiting wins even when the
  // limit has passed.
  if (waited >= timeout_) Finish(-1, "ping timed out");
}

}  // namespace fp
