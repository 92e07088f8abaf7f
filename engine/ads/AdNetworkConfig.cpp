// SPDX-License-Identifier: MIT
// Brings a simulated network's settings into range, so a typo in a settings file gives a warning
// and a sensible network instead of loads that never end or a fill rate past 100%.
#include "engine/ads/AdNetworkConfig.h"

#include <cmath>   // std::isnan
#include <string>  // warning text

#include "engine/core/Log.h"

namespace lh::ads {

namespace {

void warn(Log* log, std::string_view prefix, const char* name, double given, double used, const char* rule) {
    if (!log) return;
    std::string text(prefix);
    text += '.';
    text += name;
    text += " is " + std::to_string(given) + "; using " + std::to_string(used) + " (" + rule + ")";
    log->warning(text);
}

}  // namespace

AdNetworkConfig AdNetworkConfig::checked(std::string_view settingPrefix, Log* log) const {
    const AdNetworkConfig defaults;
    AdNetworkConfig out = *this;
    if (std::isnan(fill) || fill < 0.0 || fill > 1.0) {
        out.fill = std::isnan(fill) ? defaults.fill : (fill < 0.0 ? 0.0 : 1.0);
        warn(log, settingPrefix, "fill", fill, out.fill, "it must be between 0 and 1");
    }
    // An infinite latency is allowed: it simulates a network that never answers.
    if (std::isnan(latency) || latency < 0.0) {
        out.latency = std::isnan(latency) ? defaults.latency : 0.0;
        warn(log, settingPrefix, "latency", latency, out.latency, "it must be 0 or more seconds");
    }
    if (std::isnan(showSeconds) || showSeconds < 0.0) {
        out.showSeconds = 0.0;
        warn(log, settingPrefix, "showSeconds", showSeconds, out.showSeconds,
             "it must be 0 (stay until closed) or more seconds");
    }
    return out;
}

}  // namespace lh::ads
