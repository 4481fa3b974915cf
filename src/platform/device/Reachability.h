#pragma once
// Reachability: whether the device has a network, and of which kind. The Linux probe counts a
// non-loopback interface that is up and has an address; tests and the command line can force
// a value.
#include <optional>

namespace fp {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
 public:
  NetworkReachability Get() const;
  void Override(std::optional<NetworkReachability> forced) { forced_ = forced; }
  static NetworkReachability ProbeInterfaces();

 private:
  std::optional<NetworkReachability> forced_;
};

}  // namespace fp
