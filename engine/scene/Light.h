// A directional light: the scene's sun or moon. Its intensity multiplies its colour.
#pragma once

#include "engine/data/TypeBuilder.h"
#include "engine/scene/DrawnComponent.h"
#include "engine/scene/Material.h"

namespace lh {

class Light : public DrawnComponent {
public:
    void accept(FrameVisitor& frame) const override { frame.visit(*this); }
    float intensity = 1.0f;
    Color color{1, 0.96f, 0.88f, 1};
    bool shadows = true;

    static void reflect(TypeBuilder<Light>& t) {
        t.field("intensity", &Light::intensity).field("shadows", &Light::shadows);
    }
};

}  // namespace lh
