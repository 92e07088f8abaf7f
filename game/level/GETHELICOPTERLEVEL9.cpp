// SPDX-License-Identifier: MIT
// Any tag containing "Player" counts. The body and the mover are looked up on the spot: an entering
// object without a body, or a carrier without a mover, ends the entry there and nothing follows.
#include "game/level/GETHELICOPTERLEVEL9.h"

#include <string>

#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/PathMover.h"
#include "engine/physics/RigidBody.h"
#include "game/GameSounds.h"
#include "game/flow/LevelsController.h"
#include "game/flow/SavedProgress.h"

namespace game {

void GETHELICOPTERLEVEL9::onTriggerEnter(lh::Object& other) {
    if (other.tag().find("Player") == std::string::npos) return;
    arrived();
    auto* body = other.getComponent<lh::RigidBody>();
    if (!body)
        throw lh::MissingReference("GETHELICOPTERLEVEL9: the entering object \"" + other.name() +
                                   "\" has no RigidBody");
    body->setKinematic(true);
    auto* mover = aircraftcarrier->getComponent<lh::PathMover>();
    if (!mover) throw lh::MissingReference("GETHELICOPTERLEVEL9.aircraftcarrier has no PathMover");
    mover->setEnabled(false);
    startSequence("level9completed", level9completed());
}

lh::Sequence GETHELICOPTERLEVEL9::level9completed() {
    co_await lh::seconds(2);
    levelcompletepanel[0].setActive(true);
    levelcompletepanel[1].setActive(true);
    completed();
    engine().audio().cue(cues::levelComplete);
    SavedProgress(engine()).unlockNextLevel(LevelsController::LevelNo, /*lastLevel=*/10);
}

void GETHELICOPTERLEVEL9::reflect(lh::TypeBuilder<GETHELICOPTERLEVEL9>& t) {
    t.field("levelcompletepanel", &GETHELICOPTERLEVEL9::levelcompletepanel)
        .field("aircraftcarrier", &GETHELICOPTERLEVEL9::aircraftcarrier);
}

}  // namespace game
