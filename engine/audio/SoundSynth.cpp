// Engine rumble and button clicks.
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace lh {

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kGearSpan = 28.0f;  // km/h covered by one gear
}  // namespace

float SoundSynth::engineFrequency(float speedKmh) {
    const float v = std::fabs(speedKmh);
    // Within a gear the revs climb; each new gear drops them back a little.
    const float gear = std::floor(v / kGearSpan);
    const float inGear = (v - gear * kGearSpan) / kGearSpan;
    return 32.0f + gear * 6.0f + inGear * 30.0f;
}

void SoundSynth::setEngine(bool running, float speedKmh, float throttle) {
    running_ = running;
    targetFreq_ = engineFrequency(speedKmh);
    const float load = std::clamp(throttle, 0.0f, 1.0f);
    targetLevel_ = running ? 0.16f + 0.10f * load + std::min(std::fabs(speedKmh), 90.0f) / 90.0f * 0.06f : 0.0f;
}

void SoundSynth::render(float* out, int frames) {
    const float glide = 1.0f - std::exp(-1.0f / (0.06f * rate_));  // 60 ms to settle
    for (int i = 0; i < frames; ++i) {
        if (freq_ <= 0) freq_ = targetFreq_;
        freq_ += (targetFreq_ - freq_) * glide;
        level_ += (targetLevel_ - level_) * glide;
        float s = 0;
        if (level_ > 1e-4f) {
            phase_ += freq_ / rate_;
            subPhase_ += freq_ * 0.5f / rate_;
            phase_ -= std::floor(phase_);
            subPhase_ -= std::floor(subPhase_);
            // A diesel's beat: a saw for the firing, a half-rate sine under it, a little noise,
            // then a low-pass to take the buzz off.
            noise_ = noise_ * 1664525u + 1013904223u;
            const float n = static_cast<float>(noise_ >> 9) / 4194304.0f - 1.0f;
            const float raw = (2 * phase_ - 1) * 0.55f + std::sin(kTwoPi * subPhase_) * 0.6f + n * 0.12f;
            lowpass_ += (raw - lowpass_) * 0.18f;
            s = lowpass_ * level_;
        }
        if (clickAge_ < static_cast<int>(rate_ * 0.03f)) {
            // 30 ms: a 1.9 kHz tick that dies away fast.
            const float t = static_cast<float>(clickAge_) / rate_;
            s += std::sin(kTwoPi * 1900.0f * t) * std::exp(-t * 180.0f) * 0.45f;
        }
        if (clickAge_ < (1 << 30)) ++clickAge_;
        out[i] = std::clamp(s * volume_, -1.0f, 1.0f);
    }
}

}  // namespace lh
