// SPDX-License-Identifier: MIT
// The stars and best time of each level in the saved-progress store.
#include "game/level/LevelRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/store/Prefs.h"

namespace game {

int LevelRecord::starsFor(int delivered, int loaded, float seconds, float parSeconds) {
    int stars = 1;
    // With nothing loaded, 0 >= 0 holds, so a run without cargo still earns this star.
    if (delivered >= loaded) ++stars;
    if (parSeconds > 0 && seconds <= parSeconds) ++stars;
    return stars;
}

LevelRecord LevelRecord::load(const lh::Prefs& prefs, int level) {
    LevelRecord r;
    const int stars = prefs.getInt(starsKey(level), 0);
    const int ms = prefs.getInt(bestTimeKey(level), 0);
    // A stored 7 reads as 0; kept as it is, no run could ever beat it in save.
    r.stars = stars >= 1 && stars <= 3 ? stars : 0;
    r.bestTimeMs = ms > 0 ? ms : 0;
    return r;
}

LevelRecord LevelRecord::save(lh::Prefs& prefs, int level, int stars, float seconds) {
    LevelRecord r = load(prefs, level);
    // The cap gives at most 2,000,000,000 ms, which fits a 32-bit int; the floor of 1 keeps a
    // finish apart from 0, which means no time.
    const int ms = std::max(1, static_cast<int>(std::lround(std::min(seconds, 2.0e6f) * 1000.0f)));
    if (stars > r.stars) {
        r.stars = std::clamp(stars, 1, 3);
        prefs.setInt(starsKey(level), r.stars);
    }
    // Judged apart from the stars, so the two bests may come from different runs; an equal time is
    // no new best.
    if (r.bestTimeMs == 0 || ms < r.bestTimeMs) {
        r.bestTimeMs = ms;
        r.newBest = true;
        prefs.setInt(bestTimeKey(level), ms);
    }
    return r;
}

long LevelRecord::tenthsOf(float seconds) {
    // Written as a negation so that NaN also becomes 0.
    if (!(seconds >= 0)) seconds = 0;
    return std::lround(static_cast<double>(std::min(seconds, 3.6e6f)) * 10.0);
}

void LevelRecord::formatTimeInto(char* buf, size_t size, float seconds) {
    const long tenths = tenthsOf(seconds);
    // Rounding comes before the split, so 59.96 s is 600 tenths and shows "1:00.0", not "0:60.0".
    std::snprintf(buf, size, "%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60, tenths % 10);
}

std::string LevelRecord::formatTime(float seconds) {
    char buf[32];
    formatTimeInto(buf, sizeof buf, seconds);
    return buf;
}

std::string LevelRecord::starText(int stars) {
    std::string s;
    for (int i = 0; i < 3; ++i) s += i < stars ? "\u2605" : "\u2606";
    return s;
}

}  // namespace game
