// SPDX-License-Identifier: MIT
// Drag to turn: a vertical drag tilts the object, a horizontal one turns it round, each measured
// from where the finger went down and added to the angles the object had then.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class TouchOrbit : public lh::Component {
public:
    lh::Vec3 firstpoint;   // screen pixels where the current drag began (z = 0)
    lh::Vec3 secondpoint;  // screen pixels of the finger at the latest move (z = 0)
    float xAngle = 0;      // yaw, degrees
    float yAngle = 0;      // pitch, degrees
    float xAngTemp = 0;    // yaw when the current drag began
    float yAngTemp = 0;    // pitch when the current drag began

    void update() override;

    static void reflect(lh::TypeBuilder<TouchOrbit>& t);
};

}  // namespace game
