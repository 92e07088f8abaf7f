// The game's sounds, made in code rather than played from files: the truck's engine, whose pitch
// and loudness follow its speed and throttle, and the short click of an interface button. Pure
// sample arithmetic (no device), so it is tested by looking at the samples.
#pragma once

#include <cstdint>

namespace lh {

class SoundSynth {
public:
    explicit SoundSynth(int sampleRate = 44100) : rate_(static_cast<float>(sampleRate)) {}

    // What the engine sound should do; the synth glides to new values over a few milliseconds so
    // changes never click.
    void setEngine(bool running, float speedKmh, float throttle);
    void setVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    // Starts one button click (a new one restarts it).
    void click() { clickAge_ = 0; }

    // Mixes `frames` mono samples in -1..1 into out.
    void render(float* out, int frames);

    // The engine's firing frequency at a speed, in hertz: idle at 0 km/h, rising through the gears.
    static float engineFrequency(float speedKmh);

private:
    float rate_;
    float volume_ = 1;
    bool running_ = false;
    float targetFreq_ = 0, targetLevel_ = 0;
    float freq_ = 0, level_ = 0;
    float phase_ = 0, subPhase_ = 0;
    float lowpass_ = 0;
    int clickAge_ = 1 << 30;  // samples since the last click started
    std::uint32_t noise_ = 0x12345678u;
};

}  // namespace lh
