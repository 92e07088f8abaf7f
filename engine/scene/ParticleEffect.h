// SPDX-License-Identifier: MIT
// A particle effect object: rain, snow, dust or smoke, drawn around its object while it is shown;
// or what a wheel throws up where it touches the ground (a dust trail, a water or mud splash, snow
// spray), left behind the wheel as it moves at `velocity`.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/DrawnComponent.h"

namespace lh {

class ParticleEffect : public DrawnComponent {
public:
    void accept(FrameVisitor& frame) const override { frame.visit(*this); }
    // "rain", "snow", "dust", "smoke"; from a wheel: "wheelDust", "splash", "mudSplash", "snowSpray"
    std::string kind = "rain";
    float rate = 1.0f;      // density multiplier (a wheel's effect: 0 none .. 1 the most it throws)
    Vec3 area{40, 20, 40};  // the box around the object that the particles fill
    Vec3 velocity;          // m/s the source moves (a wheel's effect trails behind it)

    static void reflect(TypeBuilder<ParticleEffect>& t) {
        t.field("kind", &ParticleEffect::kind)
            .field("rate", &ParticleEffect::rate)
            .field("area", &ParticleEffect::area)
            .field("velocity", &ParticleEffect::velocity);
    }
};

}  // namespace lh
