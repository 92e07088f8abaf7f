// SPDX-License-Identifier: MIT
// Times are cut at a thousand hours, so a clock left running never overflows its text.
#include "game/level/RunScore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

int RunScore::starsFor(int delivered, int loaded, float seconds, float parSeconds) {
    int stars = 1;
    if (delivered >= loaded) ++stars;
    if (parSeconds > 0 && seconds <= parSeconds) ++stars;
    return stars;
}

long RunScore::tenthsOf(float seconds) {
    if (!(seconds >= 0)) seconds = 0;
    return std::lround(static_cast<double>(std::min(seconds, 3.6e6f)) * 10.0);
}

void RunScore::formatTimeInto(char* buf, size_t size, float seconds) {
    const long tenths = tenthsOf(seconds);
    std::snprintf(buf, size, "%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60, tenths % 10);
}

std::string RunScore::formatTime(float seconds) {
    char buf[32];
    formatTimeInto(buf, sizeof buf, seconds);
    return buf;
}

std::string RunScore::starText(int stars) {
    std::string s;
    for (int i = 0; i < 3; ++i) s += i < stars ? "\u2605" : "\u2606";
    return s;
}

}  // namespace game
