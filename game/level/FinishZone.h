// SPDX-License-Identifier: MIT
// What the three finish components (levecompleted, Garagegetcrashedcar, GETHELICOPTERLEVEL9) share
// beyond their own rules: while in play (shown and enabled) the zone is one of the level's finish
// zones, and it tells the level (LevelEvents) of the two moments of its finish, the arrival of the
// body it waits for and its completion panels showing.
#pragma once

#include "engine/core/Component.h"

namespace game {

class FinishZone : public lh::Component {
public:
    void onEnable() override;
    void onDisable() override;

protected:
    // Told in the entry report's physics step, once the tag test has passed, before anything the
    // zone does at once: the run is timed to the arrival even when a step after it fails.
    void arrived();
    // Told once the zone has shown its completion panels, before it unlocks the next level.
    void completed();
};

}  // namespace game
