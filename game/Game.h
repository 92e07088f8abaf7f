// SPDX-License-Identifier: MIT
// Registers every component of the game and its carry-over values with the engine, and tells the
// engine's sound what the game sounds like.
#pragma once

namespace lh {
class Engine;
}

namespace game {

void registerGame(lh::Engine& engine);

// One per subsystem folder, each in its own Module file.
void registerFlow(lh::Engine& engine);
void registerLevel(lh::Engine& engine);
void registerWorld(lh::Engine& engine);
void registerAds(lh::Engine& engine);

}  // namespace game
