// SPDX-License-Identifier: MIT
// Engine rumble, the truck's other noises, interface sounds, jingles and the menu tune.
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace lh {

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kGearSpan = 28.0f;  // km/h covered by one gear

float saw(float phase) { return 2 * phase - 1; }
float tri(float phase) { return 1 - 4 * std::fabs(phase - 0.5f); }

// A note of `freq` hertz `t` seconds into it, lasting `length`: a quick attack and a fall.
float note(float freq, float t, float length) {
    if (t < 0 || t >= length) return 0;
    const float env = std::min(1.0f, t / 0.01f) * std::exp(-t * 3.0f / length) * std::min(1.0f, (length - t) / 0.02f);
    const float p = freq * t;
    return (std::sin(kTwoPi * p) * 0.7f + std::sin(kTwoPi * 3 * p) * 0.15f + tri(p - std::floor(p)) * 0.15f) * env;
}

// The menu tune: four chords of two seconds (C, A minor, F, G), an arpeggio over a bass.
constexpr float kChordRoots[4] = {130.81f, 110.0f, 87.31f, 98.0f};
constexpr float kArpeggio[4][4] = {
    {1.0f, 1.26f, 1.5f, 2.0f}, {1.0f, 1.19f, 1.5f, 2.0f}, {1.0f, 1.26f, 1.5f, 2.0f}, {1.0f, 1.26f, 1.5f, 2.0f}};
constexpr float kChordSeconds = 2.0f;
constexpr float kStepSeconds = 0.25f;  // eighth notes at 120 beats a minute
}  // namespace

float SoundSynth::engineFrequency(float speedKmh) {
    const float v = std::fabs(speedKmh);
    // Within a gear the revs climb; each new gear drops them back a little.
    const float gear = std::floor(v / kGearSpan);
    const float inGear = (v - gear * kGearSpan) / kGearSpan;
    return 32.0f + gear * 6.0f + inGear * 30.0f;
}

float SoundSynth::revsFrequency(float rpm) {
    // A six-cylinder four-stroke fires three times a turn; heard an octave down, as a diesel's
    // rumble is: 29 Hz at the 700 rpm idle, near 100 Hz where the box shifts up.
    return std::max(rpm, 0.0f) / 24.0f;
}

int SoundSynth::gearAt(float speedKmh) { return static_cast<int>(std::floor(std::fabs(speedKmh) / kGearSpan)); }

float SoundSynth::shotSeconds(Shot shot) {
    switch (shot) {
        case Shot::Press: return 0.03f;
        case Shot::Back: return 0.12f;
        case Shot::Confirm: return 0.2f;
        case Shot::AirBrake: return 0.7f;
        case Shot::Impact: return 0.35f;
        case Shot::Rattle: return 0.3f;
        case Shot::Splash: return 0.9f;
        case Shot::Fanfare: return 1.2f;
        case Shot::Failure: return 1.4f;
    }
    return 0;
}

float SoundSynth::impactStrength(float forceNewtons) {
    // Loudness grows with the logarithm of the force, as hearing does: 1 kN a knock, 100 kN a crash.
    const float f = std::max(forceNewtons, 0.0f) / 1000.0f;
    return std::clamp(std::log10(1.0f + f) / 2.3f, 0.0f, 1.0f);
}

void SoundSynth::setEngine(bool running, float speedKmh, float throttle) {
    targetEngine(running, engineFrequency(speedKmh), gearAt(speedKmh), throttle,
                 std::min(std::fabs(speedKmh), 90.0f) / 90.0f);
}

void SoundSynth::setEngineRevs(bool running, float rpm, int gear, float throttle) {
    targetEngine(running, revsFrequency(rpm), gear, throttle, std::clamp((rpm - 700.0f) / 1900.0f, 0.0f, 1.0f));
}

void SoundSynth::targetEngine(bool running, float frequency, int gear, float throttle, float effort) {
    running_ = running;
    targetFreq_ = frequency;
    if (running && gear != gear_) shiftAge_ = 0;  // the clutch: a short dip in the pull
    gear_ = gear;
    const float load = std::clamp(throttle, 0.0f, 1.0f);
    targetLevel_ = running ? 0.16f + 0.10f * load + effort * 0.06f : 0.0f;
}

void SoundSynth::setGroups(float master, float music, float effects) {
    master_ = clamp01(master);
    musicLevel_ = clamp01(music);
    effects_ = clamp01(effects);
}

void SoundSynth::setSkid(float amount, bool gravel) {
    skidTarget_ = clamp01(amount);
    gravel_ = gravel;
}

void SoundSynth::setWeather(float rain, float wind) {
    rainTarget_ = clamp01(rain);
    windTarget_ = clamp01(wind);
}

void SoundSynth::play(Shot shot, float strength) {
    // A free voice, or else the oldest gives way.
    Voice* pick = &voices_[0];
    for (Voice& v : voices_) {
        if (v.age < 0) {
            pick = &v;
            break;
        }
        if (v.age > pick->age) pick = &v;
    }
    pick->shot = shot;
    pick->age = 0;
    pick->strength = clamp01(strength);
    pick->state = 0;
}

float SoundSynth::noise() {
    noise_ = noise_ * 1664525u + 1013904223u;
    return static_cast<float>(noise_ >> 9) / 4194304.0f - 1.0f;
}

float SoundSynth::shotSample(Voice& v, float t) {
    switch (v.shot) {
        case Shot::Press:  // a 1.9 kHz tick that dies away fast
            return std::sin(kTwoPi * 1900.0f * t) * std::exp(-t * 180.0f) * 0.45f;
        case Shot::Back:  // two falling blips
            return note(t < 0.06f ? 880.0f : 660.0f, std::fmod(t, 0.06f), 0.06f) * 0.3f;
        case Shot::Confirm:  // two rising blips, the second held
            return t < 0.07f ? note(660.0f, t, 0.07f) * 0.3f : note(990.0f, t - 0.07f, 0.13f) * 0.32f;
        case Shot::AirBrake: {  // the valve's hiss: bright noise, sharp start, long fade
            const float n = noise();
            const float bright = n - v.state;  // a first difference keeps the hiss, drops the rumble
            v.state = n;
            return bright * std::min(1.0f, t / 0.008f) * std::exp(-t * 4.5f) * 0.22f;
        }
        case Shot::Impact: {  // a body thump with a crack of noise on top
            v.state += (noise() - v.state) * 0.3f;
            const float thump = std::sin(kTwoPi * (55.0f + 40.0f * std::exp(-t * 30.0f)) * t) * std::exp(-t * 12.0f);
            return (thump * 0.8f + v.state * std::exp(-t * 40.0f) * 0.9f) * 0.9f;
        }
        case Shot::Rattle: {  // loose cargo: a burst of short knocks
            const float knock = std::fmod(t, 0.045f);
            v.state += (noise() - v.state) * 0.5f;
            return v.state * std::exp(-knock * 160.0f) * std::exp(-t * 6.0f) * 0.6f;
        }
        case Shot::Splash: {  // water thrown up and falling back: soft noise swelling and fading
            v.state += (noise() - v.state) * 0.12f;
            const float env = std::min(1.0f, t / 0.05f) * std::exp(-t * 3.5f);
            return v.state * env * 1.1f;
        }
        case Shot::Fanfare: {  // up the major chord, the last note held
            const float notes[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
            const int i = std::min(3, static_cast<int>(t / 0.14f));
            const float start = 0.14f * static_cast<float>(i);
            return note(notes[i], t - start, i == 3 ? 1.2f - start : 0.14f) * 0.35f;
        }
        case Shot::Failure: {  // down by semitones, slow and low
            const float notes[4] = {392.0f, 369.99f, 349.23f, 329.63f};
            const int i = std::min(3, static_cast<int>(t / 0.22f));
            const float start = 0.22f * static_cast<float>(i);
            return note(notes[i] * 0.5f, t - start, i == 3 ? 1.4f - start : 0.22f) * 0.4f;
        }
    }
    return 0;
}

float SoundSynth::musicSample() {
    const double bar = std::fmod(musicClock_, 4.0 * kChordSeconds);
    const int chord = static_cast<int>(bar / kChordSeconds);
    const float inChord = static_cast<float>(bar - chord * kChordSeconds);
    const int step = static_cast<int>(inChord / kStepSeconds);
    const float inStep = inChord - static_cast<float>(step) * kStepSeconds;
    const float root = kChordRoots[chord];
    const float arp = root * 2.0f * kArpeggio[chord][step % 4];
    musicPhase_[0] += arp / rate_;
    musicPhase_[1] += root * 0.5f / rate_;
    musicPhase_[2] += root * 1.5f / rate_;
    for (float& p : musicPhase_) p -= std::floor(p);
    const float pluck = std::exp(-inStep * 9.0f) * std::min(1.0f, inStep / 0.004f);
    const float bass = std::sin(kTwoPi * musicPhase_[1]) * 0.5f;
    const float pad = tri(musicPhase_[2]) * 0.12f;
    return tri(musicPhase_[0]) * pluck * 0.45f + bass * 0.5f + pad;
}

void SoundSynth::render(float* out, int frames) {
    const float glide = 1.0f - std::exp(-1.0f / (0.06f * rate_));  // 60 ms to settle
    const float dt = 1.0f / rate_;
    const int shiftSamples = static_cast<int>(rate_ * 0.12f);
    for (int i = 0; i < frames; ++i) {
        if (freq_ <= 0) freq_ = targetFreq_;
        freq_ += (targetFreq_ - freq_) * glide;
        level_ += (targetLevel_ - level_) * glide;
        hornLevel_ += ((horn_ ? 0.22f : 0.0f) - hornLevel_) * glide;
        skid_ += (skidTarget_ - skid_) * glide;
        crunch_ += (crunchTarget_ - crunch_) * glide;
        rain_ += (rainTarget_ - rain_) * glide * 0.1f;
        wind_ += (windTarget_ - wind_) * glide * 0.1f;
        musicGain_ += ((music_ ? 1.0f : 0.0f) - musicGain_) * glide * 0.2f;

        float fx = 0;
        if (level_ > 1e-4f) {
            phase_ += freq_ / rate_;
            subPhase_ += freq_ * 0.5f / rate_;
            phase_ -= std::floor(phase_);
            subPhase_ -= std::floor(subPhase_);
            // A diesel's beat: a saw for the firing, a half-rate sine under it, a little noise,
            // then a low-pass to take the buzz off. A gear change eases the pull for a moment.
            const float raw = saw(phase_) * 0.55f + std::sin(kTwoPi * subPhase_) * 0.6f + noise() * 0.12f;
            lowpass_ += (raw - lowpass_) * 0.18f;
            const float shift = shiftAge_ < shiftSamples
                                    ? 0.55f + 0.45f * static_cast<float>(shiftAge_) / static_cast<float>(shiftSamples)
                                    : 1.0f;
            fx += lowpass_ * level_ * shift;
        }
        if (shiftAge_ < (1 << 30)) ++shiftAge_;
        if (hornLevel_ > 1e-4f) {
            // Two notes a major third apart, like a truck's twin horn.
            hornPhase_[0] += 370.0f / rate_;
            hornPhase_[1] += 466.0f / rate_;
            for (float& p : hornPhase_) p -= std::floor(p);
            fx += (saw(hornPhase_[0]) + saw(hornPhase_[1])) * 0.5f * hornLevel_;
        }
        if (reversing_) {
            // 1 kHz, half a second on, half a second off.
            beepPhase_ += 1000.0f / rate_;
            beepPhase_ -= std::floor(beepPhase_);
            const float inBeep = static_cast<float>(std::fmod(beepClock_, 1.0));
            if (inBeep < 0.5f)
                fx += std::sin(kTwoPi * beepPhase_) * 0.16f * std::min(1.0f, std::min(inBeep, 0.5f - inBeep) / 0.005f);
            beepClock_ += dt;
        } else {
            beepClock_ = 0;
        }
        if (skid_ > 1e-4f) {
            if (gravel_) {
                // Stones under the tyres: crackling low noise.
                const float n = noise();
                crunchLow_ += (n * (std::fabs(n) > 0.7f ? 1.0f : 0.25f) - crunchLow_) * 0.35f;
                fx += crunchLow_ * skid_ * 0.35f;
            } else {
                // Rubber on asphalt: a wavering high whine with some hiss.
                squealWobble_ += 7.0f / rate_;
                squealWobble_ -= std::floor(squealWobble_);
                squealPhase_ += (1150.0f + 90.0f * std::sin(kTwoPi * squealWobble_)) / rate_;
                squealPhase_ -= std::floor(squealPhase_);
                fx += (std::sin(kTwoPi * squealPhase_) * 0.7f + noise() * 0.15f) * skid_ * 0.2f;
            }
        }
        if (crunch_ > 1e-4f) {
            // Stones popping under rolling tyres: sparse grains of noise, each a short decaying
            // crack, through a low-pass so it rumbles rather than hisses; more grains the faster.
            if (noise() * 0.5f + 0.5f < crunch_ * 0.004f) grain_ = 0.6f + 0.4f * std::fabs(noise());
            grain_ *= 0.992f;
            grainLow_ += (noise() * grain_ - grainLow_) * 0.3f;
            fx += grainLow_ * (0.35f + 0.65f * crunch_) * 0.5f;
        }
        if (rain_ > 1e-4f) {
            const float n = noise();
            rainLow_ += (n - rainLow_) * 0.5f;
            fx += (n - rainLow_) * rain_ * 0.14f;  // the patter: the bright part of the noise
        }
        if (wind_ > 1e-4f) {
            // Rumbling low noise that swells and sinks.
            windLow_ += (noise() - windLow_) * 0.01f;
            windLow2_ += (windLow_ - windLow2_) * 0.02f;
            fx += windLow2_ * wind_ * 2.5f;
        }
        for (Voice& v : voices_) {
            if (v.age < 0) continue;
            const float t = static_cast<float>(v.age) * dt;
            if (t >= shotSeconds(v.shot)) {
                v.age = -1;
                continue;
            }
            fx += shotSample(v, t) * v.strength;
            ++v.age;
        }

        float music = 0;
        if (musicGain_ > 1e-4f) {
            music = musicSample() * 0.2f * musicGain_;
            musicClock_ += dt;
        } else {
            musicClock_ = 0;
        }
        out[i] = std::clamp((fx * effects_ + music * musicLevel_) * master_ * volume_, -1.0f, 1.0f);
    }
}

}  // namespace lh
