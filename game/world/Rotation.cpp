// SPDX-License-Identifier: MIT
// One degree per frame about the world up through the object itself, so it never leaves its spot.
#include "game/world/Rotation.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

namespace game {

void Rotation::reflect(lh::TypeBuilder<Rotation>&) {}

void Rotation::update() { object().rotateWorld({0, 1, 0}, 1.0f); }

}  // namespace game
