// SPDX-License-Identifier: MIT
// The checkpoint pointer: after the frame's movement it turns its object to face its target,
// gradually (spherical interpolation by frame time × damping) or at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class LookAtTargetController : public lh::Component {
public:
    lh::ObjectRef Target;  // set by the checkpoint chain to the current checkpoint
    bool smooth = true;
    float damping = 6;

    void lateUpdate() override;

    static void reflect(lh::TypeBuilder<LookAtTargetController>& t);
};

}  // namespace game
