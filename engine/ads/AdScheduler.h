// SPDX-License-Identifier: MIT
// The clock and to-do list of a simulated advert SDK. The SDK is told the time by update(now), in
// unscaled seconds of the game's clock; work scheduled now runs in the first advance() whose time
// reaches its due time, earliest first, ties in the order they were scheduled. Work scheduled while
// advance() is running waits for the next advance(), so a handler that starts a new load or show
// never sees its outcome inside the same update.
#pragma once

#include <cstdint>     // sequence numbers
#include <functional>  // actions
#include <vector>

namespace lh::ads {

class AdScheduler {
public:
    using Action = std::function<void()>;

    double now() const { return now_; }
    // Runs `action` at now() + delay (a negative delay counts as 0), in a later advance().
    void after(double delay, Action action);
    // Moves the clock to `now` (a time earlier than now() leaves it where it is) and runs the work
    // that is due. If an action throws, the work not yet run stays scheduled for the next advance().
    void advance(double now);
    std::size_t pending() const { return items_.size(); }

private:
    struct Item {
        double due;
        std::uint64_t seq;
        Action action;
    };
    std::vector<Item> items_;
    std::uint64_t nextSeq_ = 0;
    double now_ = 0.0;
};

}  // namespace lh::ads
