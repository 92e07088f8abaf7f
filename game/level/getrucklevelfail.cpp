// SPDX-License-Identifier: MIT
// Time stops before the panel shows, so a missing panel still leaves the game stopped.
#include "game/level/getrucklevelfail.h"

#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "game/GameSounds.h"
#include "game/level/LevelEvents.h"

namespace game {

void getrucklevelfail::onCollisionStay(lh::Object& other) {
    if (other.tag() != "Player") return;
    ++timer;
    if (timer > 100) {
        time().setScale(0);
        // The sting once, when the panel first shows; later reports in the same step only repeat it.
        if (!levelFailPanel->activeSelf()) engine().audio().cue(cues::levelFailed);
        levelFailPanel.setActive(true);
        LevelEvents::raise(engine(), {LevelEvent::Kind::Failed, &object(), "truck in " + object().name()});
    }
}

void getrucklevelfail::reflect(lh::TypeBuilder<getrucklevelfail>& t) {
    t.field("levelFailPanel", &getrucklevelfail::levelFailPanel).field("timer", &getrucklevelfail::timer);
}

}  // namespace game
