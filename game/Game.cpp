// SPDX-License-Identifier: MIT
// The game's registration: the four subsystems of its own code, and what it sounds like.
#include "game/Game.h"

#include "game/GameSounds.h"

namespace game {

void registerGame(lh::Engine& engine) {
    registerFlow(engine);
    registerLevel(engine);
    registerWorld(engine);
    registerAds(engine);
    registerSounds(engine);
}

}  // namespace game
