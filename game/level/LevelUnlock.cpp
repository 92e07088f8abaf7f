// SPDX-License-Identifier: MIT
// The unlock rule shared by levecompleted (up to level 14), Garagegetcrashedcar and
// GETHELICOPTERLEVEL9 (up to level 10).
#include "game/level/LevelUnlock.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace game {

bool unlockNextLevel(lh::Prefs& prefs, int levelNo, int lastLevel) {
    if (levelNo < 1 || levelNo > lastLevel) return false;
    const std::string key = "Level" + std::to_string(levelNo + 1);
    // Said once the store has it on disk: outside the store, the log is the unlock's receipt.
    if (prefs.setInt(key, 1)) prefs.log().info("unlock: " + key + " saved");
    return true;
}

}  // namespace game
