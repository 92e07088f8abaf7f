// SPDX-License-Identifier: MIT
// Steps held on a key repeat exactly, so runs of equal steps keep a minute of driving to a few
// hundred lines.
#include "engine/input/InputRecording.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/ChecksummedFile.h"

namespace lh {

namespace {
// Records the axes of fixed steps through a tap on DrivingAxes, plays them back as its step
// source, and keeps them as checksummed text. body writes a header and then one line per run of
// equal steps; load reads that same layout, so the two must change together. save, load and
// checkMatches return an empty string when all is well and a message otherwise. play does not
// compare level or versions: that is for the caller to do first with checkMatches.
constexpr const char* kMagic = "longhaul-replay 1";
// A day of physics steps: more is no replay anyone made.
constexpr size_t kMaxSteps = size_t{50} * 60 * 60 * 24;

// A word of the header as the reader takes it back: one word, or "-" for none.
bool oneWord(const std::string& s) {
    // The reader splits on white space, so a version containing any would spill into the next
    // field.
    for (char c : s)
        if (std::isspace(static_cast<unsigned char>(c)) || c == '\0') return false;
    // body writes "-" for an empty version and load turns it back into empty, so a real "-" would
    // be lost.
    return s != "-";
}

bool inRange(float v) { return std::isfinite(v) && v >= -1.0f && v <= 1.0f; }

bool same(const DrivingInput& a, const DrivingInput& b) {
    // Exact comparison is intended: a run replays its first step for all of them, so nearly equal
    // values must not be joined.
    return a.steer == b.steer && a.throttle == b.throttle && a.brake == b.brake && a.handbrake == b.handbrake;
}

bool readFloat(std::istream& in, float& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    // strtof accepts the hexadecimal form body writes. The checks refuse trailing characters, and
    // out == out fails for NaN.
    out = std::strtof(word.c_str(), &end);
    return end && *end == '\0' && out == out && out >= -1.0f && out <= 1.0f;
}
}  // namespace

std::string InputRecording::body() const {
    std::string out = "level " + std::to_string(level) + "\nlevelData " + (levelVersion.empty() ? "-" : levelVersion) +
                      "\ngame " + (gameVersion.empty() ? "-" : gameVersion) + "\nsteps " +
                      std::to_string(steps.size()) + "\n";
    char line[160];
    for (size_t i = 0; i < steps.size();) {
        // j starts one past i, so a run is at least 1 long; load refuses a run of 0. Three equal
        // steps and a different one give two lines, starting with 3 and 1.
        size_t j = i + 1;
        while (j < steps.size() && same(steps[j], steps[i])) ++j;
        const DrivingInput& s = steps[i];
        // %a writes the exact value in hexadecimal, 0.5 as 0x1p-1 for instance, so no rounding
        // creeps in between recording and replay.
        std::snprintf(line, sizeof line, "%zu %a %a %a %d\n", j - i, static_cast<double>(s.steer),
                      static_cast<double>(s.throttle), static_cast<double>(s.brake), s.handbrake ? 1 : 0);
        out += line;
        i = j;
    }
    return out;
}

std::string InputRecording::text() const { return ChecksummedFile::seal(kMagic, body()); }

std::string InputRecording::save(const std::filesystem::path& file) const {
    // Nothing load would refuse is written.
    auto refused = [&](const std::string& why) { return file.string() + ": could not be written (" + why + ")"; };
    if (!oneWord(levelVersion) || !oneWord(gameVersion)) return refused("a version is not one word");
    if (steps.size() > kMaxSteps) return refused("more than a day of steps");
    for (size_t i = 0; i < steps.size(); ++i) {
        const DrivingInput& s = steps[i];
        if (!inRange(s.steer) || !inRange(s.throttle) || !inRange(s.brake))
            return refused("step " + std::to_string(i) + " holds a value outside -1 to 1");
    }
    return ChecksummedFile::save(file, kMagic, body());
}

std::string InputRecording::load(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::string body;
    if (std::string error = ChecksummedFile::load(file, kMagic, "a Longhaul replay", body); !error.empty())
        return error;
    std::istringstream in(body);
    std::string word;
    size_t count = 0;
    // Filled apart from this object, so a file refused halfway leaves the present recording as it
    // was.
    InputRecording r;
    if (!(in >> word >> r.level) || word != "level") return name + ": damaged (field level)";
    if (!(in >> word >> r.levelVersion) || word != "levelData") return name + ": damaged (field levelData)";
    if (!(in >> word >> r.gameVersion) || word != "game") return name + ": damaged (field game)";
    // The limit is 4,320,000 steps; checking it here bounds the memory the runs below can claim.
    if (!(in >> word >> count) || word != "steps" || count > kMaxSteps) return name + ": damaged (field steps)";
    while (r.steps.size() < count) {
        size_t n = 0;
        DrivingInput s;
        int hand = 0;
        // The run is held against what is still due: with 5 steps announced and 3 read, a run of 3
        // is refused. Subtracting cannot wrap, as the loop runs only while steps are due, whereas
        // adding a huge n could.
        if (!(in >> n) || n == 0 || n > count - r.steps.size() || !readFloat(in, s.steer) ||
            !readFloat(in, s.throttle) || !readFloat(in, s.brake) || !(in >> hand) || (hand != 0 && hand != 1))
            return name + ": damaged (step " + std::to_string(r.steps.size()) + ")";
        s.handbrake = hand == 1;
        r.steps.insert(r.steps.end(), n, s);
    }
    if (in >> word) return name + ": damaged (more steps than it says)";
    if (r.levelVersion == "-") r.levelVersion.clear();
    if (r.gameVersion == "-") r.gameVersion.clear();
    *this = std::move(r);
    return {};
}

std::string InputRecording::checkMatches(int lv, const std::string& levelVer, const std::string& gameVer) const {
    if (level != lv) return "the replay is of level " + std::to_string(level) + ", not level " + std::to_string(lv);
    if (levelVersion != levelVer)
        return "the replay was recorded on another version of level " + std::to_string(level) + "'s data";
    // The file says what its version is, at whatever length: a message quotes the start of it.
    if (gameVersion != gameVer)
        return "the replay was recorded with another game version (" + Log::excerpt(gameVersion, 40) + ")";
    return {};
}

int InputRecording::record(DrivingAxes& axes) {
    // Starts afresh. The tap holds this object's address, so the recording must neither move nor
    // go away until the tap is removed by the returned id.
    steps.clear();
    return axes.addStepTap([this](const DrivingInput& in) { steps.push_back(in); });
}

void InputRecording::play(DrivingAxes& axes) {
    // The position is shared, so copies of the function advance together, and each call of play
    // starts at step 0.
    auto next = std::make_shared<size_t>(0);
    axes.stepSource = [this, next](DrivingInput& in) {
        // Returning false leaves the live axes untouched for this step and makes fixedStep drop
        // the source. The steps are read from this object, which must outlive the playback.
        if (*next >= steps.size()) return false;
        in = steps[(*next)++];
        return true;
    };
}

}  // namespace lh
