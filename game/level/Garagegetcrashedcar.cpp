// SPDX-License-Identifier: MIT
// Any body whose tag contains "CrashedCar" counts; a missing camera or garage car ends the entry
// at that step and no completion follows.
#include "game/level/Garagegetcrashedcar.h"

#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "game/GameSounds.h"
#include "game/flow/LevelsController.h"
#include "game/flow/SavedProgress.h"

namespace game {

void Garagegetcrashedcar::onTriggerEnter(lh::Object& other) {
    if (other.tag().find("CrashedCar") == std::string::npos) return;
    arrived();
    other.setActive(false);
    garagecar.setActive(true);
    maincam.setActive(false);
    garagecam.setActive(true);
    startSequence("showlevelcomplete", showlevelcomplete());
}

lh::Sequence Garagegetcrashedcar::showlevelcomplete() {
    co_await lh::seconds(1);
    levelcompletepanel[0].setActive(true);
    levelcompletepanel[1].setActive(true);
    completed();
    engine().audio().cue(cues::levelComplete);
    SavedProgress(engine()).unlockNextLevel(LevelsController::LevelNo, /*lastLevel=*/10);
}

void Garagegetcrashedcar::reflect(lh::TypeBuilder<Garagegetcrashedcar>& t) {
    t.field("garagecar", &Garagegetcrashedcar::garagecar)
        .field("maincam", &Garagegetcrashedcar::maincam)
        .field("garagecam", &Garagegetcrashedcar::garagecam)
        .field("helicontrols", &Garagegetcrashedcar::helicontrols)
        .field("levelcompletepanel", &Garagegetcrashedcar::levelcompletepanel);
}

}  // namespace game
