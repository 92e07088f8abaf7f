// SPDX-License-Identifier: MIT
// Turns a helipad about its own z axis, slowly, a fixed angle per rendered frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class rotateHelipad : public lh::Component {
public:
    void update() override;

    static void reflect(lh::TypeBuilder<rotateHelipad>& t);
};

}  // namespace game
