// The global audio state the game writes: the master volume (0..1).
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
