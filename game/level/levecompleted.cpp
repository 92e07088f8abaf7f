// SPDX-License-Identifier: MIT
// Only the truck itself (tag exactly "Player") finishes here; every entry starts its own delay,
// so two quick entries ask for two interstitials and end in the same state.
#include "game/level/levecompleted.h"

#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "game/GameSounds.h"
#include "game/ads/AdManager1.h"
#include "game/flow/LevelsController.h"
#include "game/flow/SavedProgress.h"

namespace game {

void levecompleted::onTriggerEnter(lh::Object& other) {
    if (other.tag() != "Player") return;
    arrived();
    startSequence("levelcompleteDelay", levelcompleteDelay());
}

lh::Sequence levecompleted::levelcompleteDelay() {
    AdManager1::instance->showInterstitial();
    co_await lh::seconds(0.5f);
    levelcompletedPanel.setActive(true);
    completed();
    engine().audio().cue(cues::levelComplete);
    SavedProgress(engine()).unlockNextLevel(LevelsController::LevelNo, /*lastLevel=*/14);
    time().setScale(0);
}

void levecompleted::reflect(lh::TypeBuilder<levecompleted>& t) {
    t.field("levelcompletedPanel", &levecompleted::levelcompletedPanel).field("hzStop", &levecompleted::hzStop);
}

}  // namespace game
