// SPDX-License-Identifier: MIT
// Installs the audio subsystem (only with a window; headless runs make no sound) and registers
// its components.
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/data/TypeBuilder.h"

namespace lh {

void installAudio(Engine& engine) {
    [[maybe_unused]] ComponentRegistry& r = engine.registry();
    if (!engine.headless()) engine.addSubsystem<AudioSystem>(engine);
}

}  // namespace lh
