// SPDX-License-Identifier: MIT
// Decides, deterministically, which loads of a simulated network succeed: each request adds the
// fill rate to a credit, and a request that brings the credit to 1 succeeds and spends it. Fill 1
// fills every request, 0 none, 0.5 every second one (the first fails), 0.25 every fourth.
#pragma once

namespace lh::ads {

class FillSchedule {
public:
    explicit FillSchedule(double fill) : fill_(fill) {}

    bool next();  // the outcome of the next request, in the order requests are made

private:
    double fill_;
    double credit_ = 0.0;
};

}  // namespace lh::ads
