// SPDX-License-Identifier: MIT
// Quitting through the engine's main loop, so the store and the log close normally.
#include "engine/services/Quit.h"

#include "engine/core/Engine.h"

namespace lh {

void quitApplication(Engine& engine) {
    engine.log().info("quit requested");
    engine.requestQuit();
}

}  // namespace lh
