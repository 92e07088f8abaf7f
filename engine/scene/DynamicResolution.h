// SPDX-License-Identifier: MIT
// Holds the frame budget by moving the share of the window's resolution the 3D scene is drawn at:
// fed the time of each frame, it lowers the scale when frames run over the budget and raises it
// again once they run well under it. Between the two thresholds it holds still, and it waits for a
// full window of frames at each new scale before judging again, so it does not hunt. The GUI is
// always drawn at the window's full resolution; only the scene moves.
#pragma once

#include <array>

namespace lh::gfx {

class DynamicResolution {
public:
    static constexpr int kWindow = 30;  // frames judged together

    // The scale starts at `start` and stays within [minScale, maxScale]; budgetMs is the frame
    // time to hold (16.7 ms for 60 frames a second).
    DynamicResolution(float start = 1, float minScale = 0.4f, float maxScale = 1, float budgetMs = 16.7f);

    // One frame's time in milliseconds (from one frame's start to the next's). True when the
    // scale changed with it.
    bool addFrame(float frameMs);
    float scale() const { return scale_; }
    float budgetMs() const { return budgetMs_; }

    // Above this share of the budget (the window's 90th percentile) the scale goes down; below
    // the second it goes up.
    static constexpr float kOver = 1.05f, kUnder = 0.7f;

private:
    float scale_, min_, max_, budgetMs_;
    std::array<float, kWindow> frames_{};
    int count_ = 0;
};

}  // namespace lh::gfx
