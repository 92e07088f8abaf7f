// SPDX-License-Identifier: MIT
// Installs what the game tells the sound (always) and the sound device (only with a window;
// headless runs make no sound).
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSources.h"
#include "engine/core/Engine.h"

namespace lh {

void installAudio(Engine& engine) {
    engine.addSubsystem<SoundSources>();
    if (!engine.headless()) engine.addSubsystem<AudioSystem>(engine);
}

}  // namespace lh
