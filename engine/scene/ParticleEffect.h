// A particle effect object: rain, snow, dust or smoke, drawn around its object while it is shown.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/DrawnComponent.h"

namespace lh {

class ParticleEffect : public DrawnComponent {
public:
    void accept(FrameVisitor& frame) const override { frame.visit(*this); }
    std::string kind = "rain";  // "rain", "snow", "dust", "smoke"
    float rate = 1.0f;          // density multiplier
    Vec3 area{40, 20, 40};      // the box around the object that the particles fill

    static void reflect(TypeBuilder<ParticleEffect>& t) {
        t.field("kind", &ParticleEffect::kind)
            .field("rate", &ParticleEffect::rate)
            .field("area", &ParticleEffect::area);
    }
};

}  // namespace lh
