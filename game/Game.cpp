// SPDX-License-Identifier: MIT
// The game's registration: the four subsystems of its own code.
#include "game/Game.h"

namespace game {

void registerGame(lh::Engine& engine) {
    registerFlow(engine);
    registerLevel(engine);
    registerWorld(engine);
    registerAds(engine);
}

}  // namespace game
