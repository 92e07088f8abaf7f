// SPDX-License-Identifier: MIT
// The size of a banner advert in screen pixels; the standard banner is 320 by 50.
#pragma once

namespace lh::ads {

struct AdSize {
    int width = 320;
    int height = 50;

    static constexpr AdSize banner() { return AdSize{320, 50}; }
    friend constexpr bool operator==(AdSize, AdSize) = default;
};

}  // namespace lh::ads
