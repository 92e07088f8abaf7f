// The unlock rule shared by levecompleted (up to level 14), Garagegetcrashedcar and
// GETHELICOPTERLEVEL9 (up to level 10).
#include "game/level/LevelUnlock.h"

#include <string>

#include "engine/store/Prefs.h"

namespace game {

bool unlockNextLevel(lh::Prefs& prefs, int levelNo, int lastLevel) {
    if (levelNo < 1 || levelNo > lastLevel) return false;
    prefs.setInt("Level" + std::to_string(levelNo + 1), 1);
    return true;
}

}  // namespace game
