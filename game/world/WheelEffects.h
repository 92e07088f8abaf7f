// SPDX-License-Identifier: MIT
// What the truck's wheels leave behind, from what the physics knows of each wheel (the ground
// under it, how fast it rolls and how much it slides): a dust trail on dirt and sand, splashes in
// water and mud, snow spray on snow and ice, and tyre marks where a wheel skids (each ground's
// record says which). Each wheel has an
// effect object (a ParticleEffect this component moves to the wheel's contact and sets the kind
// and rate of each frame); `marks` holds the TyreMarks the skids are laid in. Nothing on asphalt
// unless a wheel slides.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/VehicleController.h"

namespace game {

class WheelEffects : public lh::Component {
public:
    lh::ObjectRef frontLeft, frontRight, rearLeft, rearRight;  // each holds a ParticleEffect
    lh::ObjectRef marks;                                       // holds a TyreMarks
    float skidSlip = 2.5f;                                     // m/s a tyre slides at before it marks the ground
    float markStep = 0.6f;                                     // metres of skid per strip of mark

    // What one wheel throws up: a ParticleEffect kind ("" for nothing) and its rate 0..1.
    struct Spray {
        std::string kind;
        float rate = 0;
    };
    // For a wheel in contact `c`, with water `waterDepth` m deep over its ground: its ground's
    // spray (engine/scene/Surface.h).
    static Spray sprayFor(const lh::VehicleController::WheelContact& c, float waterDepth);

    void lateUpdate() override;

    static void reflect(lh::TypeBuilder<WheelEffects>& t) {
        t.field("frontLeft", &WheelEffects::frontLeft)
            .field("frontRight", &WheelEffects::frontRight)
            .field("rearLeft", &WheelEffects::rearLeft)
            .field("rearRight", &WheelEffects::rearRight)
            .field("marks", &WheelEffects::marks)
            .field("skidSlip", &WheelEffects::skidSlip)
            .field("markStep", &WheelEffects::markStep);
    }

private:
    struct Track {
        bool skidding = false;
        lh::Vec3 last;  // where the mark being laid was last joined
    };
    Track tracks_[4];
};

}  // namespace game
