// SPDX-License-Identifier: MIT
// Turns a helicopter's main rotor about its own y axis, a fixed angle per rendered frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class rotaterotor : public lh::Component {
public:
    void update() override;

    static void reflect(lh::TypeBuilder<rotaterotor>& t);
};

}  // namespace game
