// SPDX-License-Identifier: MIT
// Quitting the game: the main loop ends after the current frame, as a player's "yes, exit" asks.
#pragma once

namespace lh {

class Engine;

void quitApplication(Engine& engine);

}  // namespace lh
