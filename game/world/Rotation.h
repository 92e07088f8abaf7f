// SPDX-License-Identifier: MIT
// Spins its object on the spot about the world vertical, a fixed degree per rendered frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class Rotation : public lh::Component {
public:
    void update() override;

    static void reflect(lh::TypeBuilder<Rotation>& t);
};

}  // namespace game
