// SPDX-License-Identifier: MIT
// The game clock: the global time scale, the scaled frame time and the scaled clock that
// delayed sequences and delayed calls wait on. The engine advances it once per frame.
#pragma once

namespace lh {

class Time {
public:
    static constexpr float kFixedStep = 0.02f;  // physics step, seconds of scaled time
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    float scale() const { return scale_; }
    void setScale(float s) { scale_ = s < 0 ? 0 : s; }

    float deltaTime() const { return delta_; }  // scaled frame time
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double now() const { return scaled_; }        // scaled clock, seconds
    double realNow() const { return unscaled_; }  // unscaled clock, seconds
    long frameCount() const { return frame_; }
    const double* clockPtr() const { return &scaled_; }  // for waits, which read it when they begin
    const long* framePtr() const { return &frame_; }

    // Called by the engine at the start of each frame with the measured (or simulated) frame time.
    void beginFrame(float unscaledSeconds) {
        unscaledDelta_ = unscaledSeconds > kMaxFrameTime ? kMaxFrameTime : (unscaledSeconds < 0 ? 0 : unscaledSeconds);
        delta_ = unscaledDelta_ * scale_;
        unscaled_ += unscaledDelta_;
        ++frame_;
    }
    // The engine moves the scaled clock right after beginFrame, before the fixed steps, so every
    // callback of a frame (fixed updates included) sees the same clock, at this frame's scale.
    void advanceScaled() { scaled_ += delta_; }
    void reset() { *this = Time{}; }

private:
    float scale_ = 1;
    float delta_ = 0;
    float unscaledDelta_ = 0;
    double scaled_ = 0;
    double unscaled_ = 0;
    long frame_ = 0;
};

}  // namespace lh
