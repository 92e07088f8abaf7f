// SPDX-License-Identifier: MIT
// What the player truck's tyres sound like, from what the physics knows of each wheel: a rolling
// crunch on gravel (dirt roads), a squeal (or on gravel a crunch) as they slide, and a splash as
// the truck drives into water or mud.
#pragma once

#include "engine/audio/AudioSystem.h"  // WorldSound

namespace lh {

class VehicleController;

class TyreSounds {
public:
    // Fills in the tyres' part of this frame's sound (`crunch`, `gravel`, `skid`). Returns the strength
    // of a splash to play now (0: none): the truck has just gone into water or mud, moving.
    float listen(const VehicleController& truck, WorldSound& sound, float dt);
    // The truck left the road (menus, pause): the next frame starts afresh.
    void reset() {
        wet_ = false;
        gap_ = 0;
    }

    static constexpr float kSplashGap = 1.0f;  // seconds between two splashes

private:
    bool wet_ = false;  // in water or mud last frame
    float gap_ = 0;
};

}  // namespace lh
