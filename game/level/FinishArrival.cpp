// SPDX-License-Identifier: MIT
// The same tag test as the zone it sits on.
#include "game/level/FinishArrival.h"

#include "engine/core/Object.h"
#include "game/level/LevelRun.h"

namespace game {

void FinishArrival::onTriggerEnter(lh::Object& other) {
    const bool qualifies = tagExact ? other.tag() == tag : other.tag().find(tag) != std::string::npos;
    if (LevelRun* r = run.getIfAlive(); qualifies && r) r->arrived();
}

}  // namespace game
