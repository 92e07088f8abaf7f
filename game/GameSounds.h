// SPDX-License-Identifier: MIT
// What the game sounds like, told to the engine's sound (SoundSources): the jingles of its cues,
// the truck the player drives (tagged "Player"), its cargo (bodies tagged "Box"), its weather (the
// truck's children "Rain" and "Snow"), the menus' tune (everywhere but the gameplay scene) and the
// sound of each button, by its name.
#pragma once

#include <string_view>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Audio.h"

namespace lh {
class Engine;
}

namespace game {

// The game's moments with a jingle of their own.
namespace cues {
inline constexpr lh::SoundCue levelComplete{0};  // the fanfare
inline constexpr lh::SoundCue levelFailed{1};    // the failure sting
}  // namespace cues

// What a button sounds like, from its name: going back ("BackButton", "HomeButton", "NoButton"…),
// going on ("PlayButton", "NextButton", "Level7"…), or a plain press.
lh::SoundSynth::Shot buttonShot(std::string_view name);

void registerSounds(lh::Engine& engine);

}  // namespace game
