// SPDX-License-Identifier: MIT
// The game's sounds, made in code rather than played from files: the truck's engine, whose pitch
// and load follow its revs, gears and throttle; the horn, the reversing beeper, tyre squeal and
// gravel crunch, rain and wind; one-shot sounds (interface presses, air-brake hiss, impacts as
// loud as their force, cargo rattles, splashes, the completion fanfare and the failure sting);
// and a little tune for the menus. Mixed in two groups, music and effects, under a master level
// and the game's global volume. Pure sample arithmetic (no device), so it is tested by looking
// at the samples.
#pragma once

#include <array>
#include <cstdint>

namespace lh {

class SoundSynth {
public:
    // One-shot sounds. Strength scales a shot's loudness (an impact's comes from its force).
    enum class Shot { Press, Back, Confirm, AirBrake, Impact, Rattle, Splash, Fanfare, Failure };

    explicit SoundSynth(int sampleRate = 44100) : rate_(static_cast<float>(sampleRate)) {}

    // What the engine sound should do; the synth glides to new values over a few milliseconds so
    // changes never click.
    void setEngine(bool running, float speedKmh, float throttle);
    // The same from the truck's own engine: its revs and its gear (a change of gear dips the pull).
    void setEngineRevs(bool running, float rpm, int gear, float throttle);
    // The game's global volume (0..1): everything plays under it.
    void setVolume(float v) { volume_ = clamp01(v); }
    // The mix a player sets: master over everything, music and effects each under it (0..1).
    void setGroups(float master, float music, float effects);
    void setHorn(bool on) { horn_ = on; }
    void setReversing(bool on) { reversing_ = on; }
    // Tyres sliding (0 gripping .. 1 a full skid); on gravel they crunch instead of squealing.
    void setSkid(float amount, bool gravel);
    // Tyres rolling over loose ground (0 none .. 1 fast on gravel all round): a rolling crunch.
    void setCrunch(float amount) { crunchTarget_ = clamp01(amount); }
    // Weather round the truck, 0..1 each.
    void setWeather(float rain, float wind);
    void setMusic(bool on) { music_ = on; }

    void play(Shot shot, float strength = 1);
    // Starts one button press (kept for the interface's click).
    void click() { play(Shot::Press); }

    // Mixes `frames` mono samples in -1..1 into out.
    void render(float* out, int frames);

    // The engine's firing frequency at a speed, in hertz: idle at 0 km/h, rising through the gears.
    static float engineFrequency(float speedKmh);
    // The firing frequency of an engine turning at `rpm`, in hertz.
    static float revsFrequency(float rpm);
    // The gear for a speed: 0 for the first, one more every gear span.
    static int gearAt(float speedKmh);
    // How long a shot sounds, in seconds.
    static float shotSeconds(Shot shot);
    // The strength an impact of `force` newtons plays at: a tap is faint, a crash loud, and the
    // loudness keeps growing with the force without ever clipping.
    static float impactStrength(float forceNewtons);

private:
    // What the engine glides to: its note, its gear (a change dips the pull), the driver's
    // throttle and how hard it works (0 idling .. 1 flat out), which both make it louder.
    void targetEngine(bool running, float frequency, int gear, float throttle, float effort);

    struct Voice {
        Shot shot = Shot::Press;
        int age = -1;  // samples since it started; -1: free
        float strength = 0;
        float state = 0;  // the voice's own filter memory
    };
    static float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
    float noise();
    float shotSample(Voice& v, float t);
    float musicSample();

    float rate_;
    float volume_ = 1;
    float master_ = 1, musicLevel_ = 1, effects_ = 1;
    bool running_ = false;
    float targetFreq_ = 0, targetLevel_ = 0;
    float freq_ = 0, level_ = 0;
    float phase_ = 0, subPhase_ = 0;
    float lowpass_ = 0;
    int gear_ = 0;
    int shiftAge_ = 1 << 30;  // samples since the last gear change
    bool horn_ = false, reversing_ = false, music_ = false, gravel_ = false;
    float skidTarget_ = 0, rainTarget_ = 0, windTarget_ = 0, crunchTarget_ = 0;
    float hornLevel_ = 0, skid_ = 0, crunch_ = 0, grain_ = 0, grainLow_ = 0, rain_ = 0, wind_ = 0, musicGain_ = 0;
    float hornPhase_[2] = {0, 0};
    float squealPhase_ = 0, squealWobble_ = 0;
    float rainLow_ = 0, windLow_ = 0, windLow2_ = 0, crunchLow_ = 0;
    double beepClock_ = 0;  // seconds the beeper has been on
    float beepPhase_ = 0;
    double musicClock_ = 0;  // seconds into the tune
    float musicPhase_[3] = {0, 0, 0};
    std::array<Voice, 8> voices_{};
    std::uint32_t noise_ = 0x12345678u;
};

}  // namespace lh
