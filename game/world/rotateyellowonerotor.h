// SPDX-License-Identifier: MIT
// Turns the yellow helicopter's rotor about its own x axis, a fixed angle per rendered frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class rotateyellowonerotor : public lh::Component {
public:
    void update() override;

    static void reflect(lh::TypeBuilder<rotateyellowonerotor>& t);
};

}  // namespace game
