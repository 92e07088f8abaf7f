// SPDX-License-Identifier: MIT
// The deterministic fill rule shared by both simulated advert networks.
#include "engine/ads/FillSchedule.h"

namespace lh::ads {

bool FillSchedule::next() {
    // The tolerance lets fills like 0.1 reach a whole request after ten steps despite rounding.
    constexpr double kTolerance = 1e-9;
    credit_ += fill_;
    if (credit_ >= 1.0 - kTolerance) {
        credit_ -= 1.0;
        if (credit_ < 0.0) credit_ = 0.0;
        return true;
    }
    return false;
}

}  // namespace lh::ads
