// SPDX-License-Identifier: MIT
#include "engine/runtime/SoundCues.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/runtime/SoundListener.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"

namespace lh {

// Builds one SoundListener whose one-shot sounds go straight to the audio system, then hooks it to
// the UI's button clicks and the audio system's two sound callbacks. The callbacks share ownership
// of the listener, so it lives as long as one does.
void wireSoundCues(Engine& engine) {
    auto* audio = engine.subsystem<AudioSystem>();
    if (!audio) return;  // headless: no sound
    auto listener = std::make_shared<SoundListener>(
        engine, [audio](SoundSynth::Shot shot, float strength) { audio->play(shot, strength); });
    if (auto* ui = engine.subsystem<UiSystem>())
        ui->clickListeners.push_back([listener](UiButton& b) { listener->buttonPressed(b); });
    audio->engineSound = [listener] { return listener->engineSound(); };
    audio->worldSound = [listener] { return listener->worldSound(); };
}

}  // namespace lh
