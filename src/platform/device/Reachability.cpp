/*
 * Answers with the forced value if one is set, otherwise probes the interfaces afresh on each
 * call. The probe stops at the first match and reports any such link as local area, never as
 * carrier data.
 */
#include "platform/device/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace fp {

NetworkReachability Reachability::Get() const { return forced_ ? *forced_ : ProbeInterfaces(); }

NetworkReachability Reachability::ProbeInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    // getifaddrs may list an interface with no address, so the pointer is checked before its
    // family is read.
    if (!i->ifa_addr) continue;
    const int family = i->ifa_addr->sa_family;
    const bool hasAddress = family == AF_INET || family == AF_INET6;
    up = hasAddress && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace fp
