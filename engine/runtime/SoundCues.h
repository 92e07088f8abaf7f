// SPDX-License-Identifier: MIT
// Points the sound device at what it plays: a SoundListener hears the player's vehicle, the world
// and the UI's buttons as the game described them (SoundSources), and plays what it hears.
#pragma once

namespace lh {

class Engine;

void wireSoundCues(Engine& engine);

}  // namespace lh
