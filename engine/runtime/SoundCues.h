// What the sound plays, wired from the subsystems that know it: the player truck's engine from
// physics, the clicks from the UI's buttons.
#pragma once

namespace lh {

class Engine;

void wireSoundCues(Engine& engine);

}  // namespace lh
