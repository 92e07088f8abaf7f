// SPDX-License-Identifier: MIT
// Draws a mesh on its object with a shared material. The mesh is a built-in shape ("box",
// "cylinder", "wheel", "ramp", "tree", "rock", "building", "arrow", "sphere", "plane", "ring", "post", "guardrail") or a model
// file ("models/truck.gltf"); its size follows the object's scale.
#pragma once

#include <string>

#include "engine/core/Refs.h"
#include "engine/scene/AssetFields.h"
#include "engine/scene/DrawnComponent.h"

namespace lh {

class MeshRenderer : public DrawnComponent {
public:
    void accept(FrameVisitor& frame) const override { frame.visit(*this); }
    std::string mesh = "box";
    MaterialRef material;
    bool castShadows = true;

    static void reflect(TypeBuilder<MeshRenderer>& t) {
        t.field("mesh", &MeshRenderer::mesh)
            .field("material", &MeshRenderer::material)
            .field("castShadows", &MeshRenderer::castShadows);
    }
};

}  // namespace lh
