// SPDX-License-Identifier: MIT
// Bird circling: the only scenery turn scaled by the frame time, so it halts during a pause.
#include "game/world/BirdRotate.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"

namespace game {

void BirdRotate::reflect(lh::TypeBuilder<BirdRotate>& t) { t.field("Rotates", &BirdRotate::Rotates); }

void BirdRotate::update() { object().rotateLocal({0, 1, 0}, Rotates * time().deltaTime()); }

}  // namespace game
