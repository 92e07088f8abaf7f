// SPDX-License-Identifier: MIT
// A scene component that shows up in the rendered frame: each tells the frame's walk what it is
// (a mesh, a camera, a light, a terrain tile, an effect), so the walk needs no type tests.
#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FrameVisitor.h"

namespace lh {

class DrawnComponent : public Component {
public:
    virtual void accept(FrameVisitor& frame) const = 0;
};

}  // namespace lh
