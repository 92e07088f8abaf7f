// SPDX-License-Identifier: MIT
// The one unlock rule of the three finish zones: finishing level N writes "Level<N+1>" = 1 when N
// lies between 1 and the zone's last level, and nothing otherwise.
#pragma once

namespace lh {
class Prefs;
}

namespace game {

// Writes the next level's unlock key for `levelNo` when 1 <= levelNo <= lastLevel; returns whether
// a key was written. An existing key is simply overwritten with 1.
bool unlockNextLevel(lh::Prefs& prefs, int levelNo, int lastLevel);

}  // namespace game
