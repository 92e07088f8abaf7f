// SPDX-License-Identifier: MIT
#include "engine/window/WindowedAssembly.h"

#include "engine/core/Engine.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/runtime/EngineAssembly.h"

namespace lh {

// Hands assembleEngine a callback that adds the SceneRenderer, leaving it to assembleEngine when
// that runs.
void assembleWindowedEngine(Engine& engine) {
    assembleEngine(engine, [](Engine& e) {
        if (!e.headless()) e.addSubsystem<SceneRenderer>(e);
    });
}

}  // namespace lh
