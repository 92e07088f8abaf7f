// SPDX-License-Identifier: MIT
// What the sound hears of the game each frame, from the subsystems that know it and what the game
// told SoundSources: the player's vehicle's engine, horn, beeper, air brake, skids, gravel crunch
// and splashes, knocks of the vehicle and its cargo from physics, the weather round it, the menus'
// tune, and the press of each button. The one-shot sounds go to `play` as they happen.
// installSoundListener points the sound device at one.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio/AudioSystem.h"  // EngineSound, WorldSound
#include "engine/audio/SoundSynth.h"

namespace lh {

class Engine;
class Object;
class UiButton;

class SoundListener {
public:
    using Play = std::function<void(SoundSynth::Shot shot, float strength)>;
    SoundListener(Engine& engine, Play play);
    ~SoundListener();

    // The player's vehicle's engine as the sound hears it now.
    EngineSound engineSound();
    // Everything else, once a frame; plays the knocks, the air brake and the splashes of the frame.
    WorldSound worldSound();
    // A button was pressed.
    void buttonPressed(const UiButton& button);

private:
    struct State;
    Engine& engine_;
    Play play_;
    std::unique_ptr<State> state_;
};

// Gives the sound device a listener that plays what it hears: the engine note and the world's
// sounds once a frame, each button as it is pressed. Headless (no sound device): nothing.
void installSoundListener(Engine& engine);

}  // namespace lh
