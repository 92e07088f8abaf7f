// SPDX-License-Identifier: MIT
// The dynamic-resolution controller: frames over the budget lower the scene's scale to its floor,
// frames well under it raise it to full, frames in between hold it, and a load near the threshold
// settles instead of hunting.
#include "engine/scene/DynamicResolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

using lh::gfx::DynamicResolution;

// Feeds `windows` windows of frames of `ms` each; returns the scale after them.
float feed(DynamicResolution& d, float ms, int windows) {
    for (int i = 0; i < windows * DynamicResolution::kWindow; ++i) d.addFrame(ms);
    return d.scale();
}

TEST(DynamicResolution, SteadyLoadsMoveTheScaleToWhereTheyBelong) {
    struct Row {
        const char* what;
        float start, frameMs;
        float expected;
    };
    const Row rows[] = {
        {"far over the budget: down to the floor", 1.0f, 80, 0.4f},
        {"well under: up to full", 0.4f, 5, 1.0f},
        {"in the band between: held", 0.6f, 14, 0.6f},
        {"just on the budget: held", 0.75f, 16.7f, 0.75f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        DynamicResolution d(r.start, 0.4f, 1.0f, 16.7f);
        EXPECT_FLOAT_EQ(feed(d, r.frameMs, 40), r.expected);
    }
}

TEST(DynamicResolution, WaitsForAWholeWindowAndIgnoresAFewSpikes) {
    DynamicResolution d(1.0f, 0.4f, 1.0f, 16.7f);
    for (int i = 0; i < DynamicResolution::kWindow - 1; ++i) EXPECT_FALSE(d.addFrame(100));
    EXPECT_TRUE(d.addFrame(100));  // the window is full: it judges
    EXPECT_LT(d.scale(), 1.0f);

    // Two hitches in a window of good frames (a level load, a save) are not a slow machine.
    DynamicResolution e(0.8f, 0.4f, 1.0f, 16.7f);
    for (int w = 0; w < 10; ++w)
        for (int i = 0; i < DynamicResolution::kWindow; ++i) e.addFrame(i < 2 ? 60.0f : 14.0f);
    EXPECT_FLOAT_EQ(e.scale(), 0.8f);

    // A broken clock says nothing.
    DynamicResolution f(0.8f, 0.4f, 1.0f, 16.7f);
    feed(f, std::numeric_limits<float>::quiet_NaN(), 5);
    feed(f, -3, 5);
    EXPECT_FLOAT_EQ(f.scale(), 0.8f);
}

// A renderer whose frame time follows the pixels drawn settles on one scale under the budget and
// stays there, rather than stepping up and down between two.
TEST(DynamicResolution, SettlesUnderTheBudgetWithoutHunting) {
    for (float fullMs : {20.0f, 35.0f, 60.0f}) {
        SCOPED_TRACE(fullMs);
        DynamicResolution d(1.0f, 0.25f, 1.0f, 16.7f);
        std::set<float> lastScales;
        for (int w = 0; w < 60; ++w) {
            const float ms = 1.0f + (fullMs - 1.0f) * d.scale() * d.scale();
            for (int i = 0; i < DynamicResolution::kWindow; ++i) d.addFrame(ms);
            if (w >= 40) lastScales.insert(d.scale());
        }
        EXPECT_EQ(lastScales.size(), 1u) << "still moving after 40 windows";
        const float settled = 1.0f + (fullMs - 1.0f) * d.scale() * d.scale();
        EXPECT_LE(settled, 16.7f * DynamicResolution::kOver);
        EXPECT_GE(settled, 16.7f * DynamicResolution::kUnder);
    }
}

}  // namespace
