// SPDX-License-Identifier: MIT
// Helipad: 0.3 degrees per frame about its own z axis.
#include "game/world/rotateHelipad.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

namespace game {

void rotateHelipad::reflect(lh::TypeBuilder<rotateHelipad>&) {}

void rotateHelipad::update() { object().rotateLocal({0, 0, 1}, 0.3f); }

}  // namespace game
