// SPDX-License-Identifier: MIT
// A level's saved best: the most stars earned and the fastest finishing time, each under a store
// key of its own ("Stars<N>", "BestTime<N>" in milliseconds), apart from the unlock keys. A run
// earns a star for finishing, one for delivering all its cargo and one for beating the par time.
#pragma once

#include <cstddef>
#include <string>

namespace lh {
class Prefs;
}

namespace game {

struct LevelRecord {
    int stars = 0;         // 0: never finished
    int bestTimeMs = 0;    // 0: never finished
    bool newBest = false;  // set by save: this run beat the stored time (or was the first)

    static std::string starsKey(int level) { return "Stars" + std::to_string(level); }
    static std::string bestTimeKey(int level) { return "BestTime" + std::to_string(level); }

    // Stars of a finished run: 1, plus 1 with every loaded item delivered, plus 1 within the par
    // time (a level without a par time, parSeconds <= 0, gives no time star).
    static int starsFor(int delivered, int loaded, float seconds, float parSeconds);

    // What the store holds for the level; a missing or nonsensical value reads as none.
    static LevelRecord load(const lh::Prefs& prefs, int level);
    // Keeps the better of the stored and this run's stars and time, each written durably only
    // when it improves; returns the record as stored now, newBest set when the time improved.
    static LevelRecord save(lh::Prefs& prefs, int level, int stars, float seconds);

    // "1:23.4" for 83.4 s.
    static std::string formatTime(float seconds);
    // The same into a caller's buffer, for displays that must not allocate.
    static void formatTimeInto(char* buf, size_t size, float seconds);
    static long tenthsOf(float seconds);  // the tenths of a second formatTime shows (none below 0)
    // "★★☆" for 2 of 3.
    static std::string starText(int stars);
};

}  // namespace game
