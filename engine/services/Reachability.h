// SPDX-License-Identifier: MIT
// The machine's internet reachability, read from its network interfaces: an interface that is up,
// is not the loopback and has an address counts as a local-area connection.
#pragma once

namespace lh {

enum class NetworkReachability : int { NotReachable = 0, ViaCarrierData = 1, ViaLocalArea = 2 };

NetworkReachability internetReachability();

}  // namespace lh
