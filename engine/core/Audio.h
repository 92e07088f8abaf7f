// The master volume (0..1) the game writes and the sound subsystem plays at; engine-wide state
// like the clock, so it lives with the engine and outlives the sound device. The player's volume
// option is a gain of its own on top: the game setting its volume to 1 does not undo the player's
// choice.
#pragma once

namespace lh {

class Audio {
public:
    float volume() const { return volume_; }
    void setVolume(float v) { volume_ = clamp01(v); }
    // The player's master volume, 0..1 (the options).
    float playerGain() const { return playerGain_; }
    void setPlayerGain(float g) { playerGain_ = clamp01(g); }
    // What the speakers get.
    float output() const { return volume_ * playerGain_; }

private:
    static float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
    float volume_ = 1;
    float playerGain_ = 1;
};

}  // namespace lh
