// SPDX-License-Identifier: MIT
// Runs a simulated SDK's pending work in time order when the game advances its clock.
#include "engine/ads/AdScheduler.h"

#include <utility>  // std::move

namespace lh::ads {

void AdScheduler::after(double delay, Action action) {
    if (!(delay > 0.0)) delay = 0.0;
    items_.push_back({now_ + delay, nextSeq_++, std::move(action)});
}

void AdScheduler::advance(double now) {
    if (now > now_) now_ = now;
    // Frame times are sums of 1/60 s; the tolerance keeps "one second later" from slipping a frame.
    constexpr double kTolerance = 1e-9;
    const std::uint64_t limit = nextSeq_;
    for (;;) {
        // Lists hold a handful of items, so a linear search for the earliest is the simple choice.
        std::size_t best = items_.size();
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const Item& it = items_[i];
            if (it.seq >= limit || it.due > now_ + kTolerance) continue;
            if (best == items_.size() || it.due < items_[best].due ||
                (it.due == items_[best].due && it.seq < items_[best].seq)) {
                best = i;
            }
        }
        if (best == items_.size()) break;
        Action action = std::move(items_[best].action);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(best));
        action();
    }
}

}  // namespace lh::ads
