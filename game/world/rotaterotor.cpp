// SPDX-License-Identifier: MIT
// Main rotor: 3.2 degrees per frame, so it spins faster on a faster display.
#include "game/world/rotaterotor.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

namespace game {

void rotaterotor::reflect(lh::TypeBuilder<rotaterotor>&) {}

void rotaterotor::update() { object().rotateLocal({0, 1, 0}, 3.2f); }

}  // namespace game
