// SPDX-License-Identifier: MIT
// A camera: the enabled camera with the highest depth whose object is active renders the scene.
#pragma once

#include "engine/data/TypeBuilder.h"
#include "engine/scene/DrawnComponent.h"

namespace lh {

class Camera : public DrawnComponent {
public:
    void accept(FrameVisitor& frame) const override { frame.visit(*this); }
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.3f, farPlane = 1500.0f;
    float depth = 0;

    static void reflect(TypeBuilder<Camera>& t) {
        t.field("fieldOfView", &Camera::fieldOfView)
            .field("near", &Camera::nearPlane)
            .field("far", &Camera::farPlane)
            .field("depth", &Camera::depth);
    }
};

}  // namespace lh
