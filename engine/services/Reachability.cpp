// SPDX-License-Identifier: MIT
// Reachability from getifaddrs(): a desktop has no carrier network, so "reachable" is always LAN.
#include "engine/services/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace lh {

NetworkReachability internetReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool reachable = false;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING) || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        int family = i->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) {
            reachable = true;
            break;
        }
    }
    freeifaddrs(list);
    return reachable ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
}

}  // namespace lh
