// SPDX-License-Identifier: MIT
// Yellow helicopter's rotor: 1.2 degrees per frame about its own x axis.
#include "game/world/rotateyellowonerotor.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

namespace game {

void rotateyellowonerotor::reflect(lh::TypeBuilder<rotateyellowonerotor>&) {}

void rotateyellowonerotor::update() { object().rotateLocal({1, 0, 0}, 1.2f); }

}  // namespace game
