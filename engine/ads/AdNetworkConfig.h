// SPDX-License-Identifier: MIT
// How a simulated advert network behaves: the share of loads that succeed, how long a load takes,
// and how long an advert stays on screen before it closes itself (for runs without a player).
#pragma once

#include <string_view>

namespace lh {
class Log;
}

namespace lh::ads {

struct AdNetworkConfig {
    double fill = 1.0;         // share of loads that succeed, 0..1 (settings ads.fill, net2.fill)
    double latency = 1.0;      // seconds from a load request to its outcome (ads.latency, net2.latency)
    double showSeconds = 0.0;  // > 0: a shown advert closes itself after this many seconds;
                               // 0: it stays until closed (ads.showSeconds, net2.showSeconds)

    // A copy with every value brought into range. Each corrected value gets one warning that names
    // its setting (prefix "ads" gives "ads.fill"); a log of nullptr stays silent.
    AdNetworkConfig checked(std::string_view settingPrefix, Log* log) const;
};

}  // namespace lh::ads
