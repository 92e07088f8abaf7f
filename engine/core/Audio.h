// The master volume (0..1) the game writes and the sound subsystem plays at; engine-wide state
// like the clock, so it lives with the engine and outlives the sound device.
#pragma once

namespace lh {

class Audio {
public:
    float volume() const { return volume_; }
    void setVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

private:
    float volume_ = 1;
};

}  // namespace lh
