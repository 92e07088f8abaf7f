// SPDX-License-Identifier: MIT
#include "engine/platform/WindowedPlatform.h"

#include "engine/core/Engine.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/runtime/Platform.h"

namespace lh {

// Hands installPlatform a callback that adds the renderer, leaving it to choose the moment in its
// own sequence.
void installWindowedPlatform(Engine& engine) {
    installPlatform(engine, [](Engine& e) {
        if (!e.headless()) e.addSubsystem<SceneRenderer>(e);
    });
}

}  // namespace lh
