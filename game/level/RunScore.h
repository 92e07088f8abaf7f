// SPDX-License-Identifier: MIT
// How a finished run is scored, and how its time and stars are written wherever they show (the
// driving display, the completion panel, level selection): a star for finishing, one for
// delivering all the loaded cargo and one for beating the level's par time.
#pragma once

#include <cstddef>
#include <string>

namespace game {

class RunScore {
public:
    // Stars of a finished run: 1, plus 1 with every loaded item delivered, plus 1 within the par
    // time (a level without a par time, parSeconds <= 0, gives no time star).
    static int starsFor(int delivered, int loaded, float seconds, float parSeconds);

    // "1:23.4" for 83.4 s.
    static std::string formatTime(float seconds);
    // The same into a caller's buffer, for displays that must not allocate.
    static void formatTimeInto(char* buf, size_t size, float seconds);
    static long tenthsOf(float seconds);  // the tenths of a second formatTime shows (none below 0)
    // "★★☆" for 2 of 3.
    static std::string starText(int stars);
};

}  // namespace game
