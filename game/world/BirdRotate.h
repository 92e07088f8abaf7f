// SPDX-License-Identifier: MIT
// Circles a bird about its own vertical axis at a rate in degrees per second of game time, so
// birds stop in the air while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class BirdRotate : public lh::Component {
public:
    float Rotates = -30;  // degrees per second about the object's own y axis

    void update() override;

    static void reflect(lh::TypeBuilder<BirdRotate>& t);
};

}  // namespace game
