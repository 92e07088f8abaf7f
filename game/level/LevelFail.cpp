// SPDX-License-Identifier: MIT
// Reports from separate contacts and from several boxes at once add to one count, so three boxes
// lying here fail the level three times as fast as one.
#include "game/level/LevelFail.h"

#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "game/GameSounds.h"
#include "game/ads/AdManager1.h"
#include "game/level/LevelEvents.h"

namespace game {

void LevelFail::onCollisionStay(lh::Object& other) {
    if (other.tag() != "Box") return;
    ++timer;
    if (timer > 100) {
        AdManager1::instance->showInterstitial();
        time().setScale(0);
        // The sting once, when the panel first shows; later reports in the same step only repeat it.
        if (!levelFailPanel->activeSelf()) engine().audio().cue(cues::levelFailed);
        levelFailPanel.setActive(true);
        LevelEvents::raise(engine(), {LevelEvent::Kind::Failed, &object(), "cargo in " + object().name()});
    }
}

void LevelFail::reflect(lh::TypeBuilder<LevelFail>& t) {
    t.field("levelFailPanel", &LevelFail::levelFailPanel)
        .field("timer", &LevelFail::timer)
        .field("hzStop", &LevelFail::hzStop);
}

}  // namespace game
