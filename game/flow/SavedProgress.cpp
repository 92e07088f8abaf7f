// SPDX-License-Identifier: MIT
// The log is the unlock's receipt: "unlock: Level5 saved" is written only once the store has the
// key on disk.
#include "game/flow/SavedProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecording.h"
#include "engine/store/Prefs.h"
#include "game/level/GhostTrack.h"

namespace game {

SavedProgress::SavedProgress(lh::Engine& engine) : prefs_(engine.prefs()), dataDir_(engine.config().dataDir) {}

bool SavedProgress::unlockNextLevel(int levelNo, int lastLevel) {
    if (levelNo < 1 || levelNo > lastLevel) return false;
    const std::string key = "Level" + std::to_string(levelNo + 1);
    if (prefs_.setInt(key, 1)) prefs_.log().info("unlock: " + key + " saved");
    return true;
}

SavedProgress::Best SavedProgress::best(int level) const {
    Best b;
    const int stars = prefs_.getInt(starsKey(level), 0);
    const int ms = prefs_.getInt(bestTimeKey(level), 0);
    b.stars = stars >= 1 && stars <= 3 ? stars : 0;
    b.bestTimeMs = ms > 0 ? ms : 0;
    return b;
}

SavedProgress::Best SavedProgress::recordFinish(int level, int stars, float seconds, const lh::InputRecording& replay,
                                                const GhostTrack& ghost) {
    Best b = best(level);
    const int ms = std::max(1, static_cast<int>(std::lround(std::min(seconds, 2.0e6f) * 1000.0f)));
    if (stars > b.stars) {
        b.stars = std::clamp(stars, 1, 3);
        prefs_.setInt(starsKey(level), b.stars);
    }
    if (b.bestTimeMs == 0 || ms < b.bestTimeMs) {
        b.bestTimeMs = ms;
        b.newBest = true;
        prefs_.setInt(bestTimeKey(level), ms);
        if (const std::string error = replay.save(replayFile(dataDir_, level)); !error.empty())
            prefs_.log().error("replay: " + error);
        if (const std::string error = ghost.save(ghostFile(dataDir_, level)); !error.empty())
            prefs_.log().error("ghost: " + error);
    }
    return b;
}

std::filesystem::path SavedProgress::replayFile(const std::filesystem::path& dataDir, int level) {
    return dataDir / "replays" / ("level" + std::to_string(level) + ".replay");
}

std::filesystem::path SavedProgress::ghostFile(const std::filesystem::path& dataDir, int level) {
    return dataDir / "replays" / ("level" + std::to_string(level) + ".ghost");
}

}  // namespace game
