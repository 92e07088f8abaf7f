// SPDX-License-Identifier: MIT
// What the sound plays, wired from the subsystems that know it: the player truck's engine, horn,
// beeper, air brake, skids, gravel crunch, splashes and knocks from physics, the weather from the
// truck's rain and snow, the tune in the menus, and the interface sounds from the UI's buttons
// (going back, going on, or a plain press, by the button's name).
#pragma once

namespace lh {

class Engine;

void wireSoundCues(Engine& engine);

}  // namespace lh
