// SPDX-License-Identifier: MIT
// Reading the command line: one option at a time, each value checked before anything runs.
#include "app/CommandLine.h"

#include <cctype>   // isdigit
#include <cstdlib>  // strtol
#include <cstring>  // strchr
#include <iostream>

#include "engine/core/Version.h"
#include "engine/scenario/ScenarioRunner.h"

namespace {

// parse prints this to stdout for --help and usageError prints it to stderr, so a new option in
// parse needs its line here too.
const char* kUsage =
    "Usage: longhaul [options]\n"
    "  (no options)              play the game in a window\n"
    "  --headless                run without a window (with --frames or --scenario)\n"
    "  --frames N                run N frames of 1/60 s and stop (headless), or close the\n"
    "                            window after N frames, taking the screenshot then\n"
    "  --scenario FILE...        run scenario files; prints one line per file and\n"
    "                            'N passed, N failed'; exits 0 only when all passed. With\n"
    "                            --headless no window opens; without, each runs in a window of\n"
    "                            --size and may take screenshots\n"
    "  --help-scenario           print the scenario language: commands, expressions, references\n"
    "  --data-dir DIR            keep the saved progress, the log and user settings in DIR\n"
    "                            (default: settings in $XDG_CONFIG_HOME/longhaul, the log in\n"
    "                            $XDG_STATE_HOME/longhaul, progress in $XDG_DATA_HOME/longhaul)\n"
    "  --assets DIR              read the game's assets from DIR (default $LONGHAUL_ASSETS, else\n"
    "                            the installed ../share/longhaul beside the binary)\n"
    "  --setting NAME=VALUE      override a setting for this run (repeatable)\n"
    "  --level N                 open level N directly (gameplay scene)\n"
    "  --autopilot [reckless]    let the autopilot drive each level played (headless: with\n"
    "                            --level N; prints progress and how the level ended)\n"
    "  --scene N                 open the scene of build index N directly (1: menu)\n"
    "  --screenshot FILE         write a PNG of the window after --frames N frames, then quit\n"
    "  --size WxH                window size (default 1280x720)\n"
    "  --fullscreen              start fullscreen (F11 toggles)\n"
    "  --record FILE             save the driving input of the level being played as a replay\n"
    "  --replay FILE             play a replay back (its level opens); headless, print the\n"
    "                            result line and the final pose\n"
    "  --fps N                   frames a second of a headless run (default 60)\n"
    "  --quiet                   do not echo the log to stderr\n"
    "  --version                 print the version\n"
    "  --help                    show this help\n";

// Reads a whole decimal number from 0 to 100000000 and writes `out` only on success, so a refused
// value leaves the old one in place. The upper bound keeps the cast to int exact, and the clamped
// result strtol gives for a huge number fails the same test. Refusing negatives keeps -1 free to
// mean that an option was not given.
bool parseInt(const char* s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    // `end == s` means no digits were read, and a character left at `*end` means trailing text:
    // "60" passes, "60s" does not.
    if (!end || end == s || *end || v < 0 || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
}

// WIDTHxHEIGHT, nothing before or after, each side from 64 up to 16384 pixels.
bool parseSize(const char* s, int& width, int& height) {
    // Splits at the first x, so "1280x720x2" leaves "720x2" for the height, which parseInt
    // refuses.
    const char* x = std::strchr(s, 'x');
    if (!x) return false;
    const std::string w(s, x);
    int wv = 0, hv = 0;
    // strtol would skip leading spaces and take a sign, so each side must begin with a digit:
    // "+800x600" and "800x 600" are refused. With nothing after the x, x[1] is the terminating
    // zero, which is no digit.
    if (w.empty() || !std::isdigit(static_cast<unsigned char>(w[0])) ||
        !std::isdigit(static_cast<unsigned char>(x[1])) || !parseInt(w.c_str(), wv) || !parseInt(x + 1, hv) ||
        wv < 64 || hv < 64 || wv > 16384 || hv > 16384)
        return false;
    width = wv;
    height = hv;
    return true;
}

}  // namespace

int usageError(const std::string& msg) {
    std::cerr << "longhaul: " << msg << "\n" << kUsage;
    return 2;
}

// Arguments take effect in order: a repeated --frames or --size keeps the last value, --help ends
// the loop before later arguments are checked, and a mistake returns with `o` partly filled.
// Checks that need the assets or compare two options are left to runGame.
std::optional<int> CommandLine::parse(int argc, char** argv, CommandLine& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The option's value, or nullptr when the command line ends first.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--version") {
            std::cout << "longhaul " << lh::gameVersion() << "\n";
            return 0;
        } else if (a == "--help-scenario") {
            lh::writeScenarioHelp(std::cout);
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
            o.sized = true;
        } else if (a == "--frames") {
            const char* v = next();
            if (!v || !parseInt(v, o.frames)) return usageError("--frames needs a whole number");
        } else if (a == "--level") {
            // A missing or bad number becomes -1 instead of an error here, because runGame looks
            // up any level other than 0 in the catalogue, while 0 would pass as no --level given.
            const char* v = next();
            // Checked against the level catalogue once the assets folder is known.
            if (!v || !parseInt(v, o.level) || o.level < 1) o.level = -1;
        } else if (a == "--autopilot") {
            // The word after --autopilot is optional, so it is only peeked at: "reckless" or
            // "careful" is consumed by ++i, and anything else stays for the loop to read as the
            // next argument.
            o.autopilot = game::Autopilot::Mode::Careful;
            if (i + 1 < argc && (std::string(argv[i + 1]) == "reckless" || std::string(argv[i + 1]) == "careful"))
                if (std::string(argv[++i]) == "reckless") o.autopilot = game::Autopilot::Mode::Reckless;
        } else if (a == "--scene") {
            const char* v = next();
            // Only the form is checked here; the scene count is known once the engine has
            // launched.
            if (!v || !parseInt(v, o.scene)) return usageError("--scene needs a build index");
        } else if (a == "--data-dir") {
            const char* v = next();
            if (!v || !*v) return usageError("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--assets") {
            const char* v = next();
            if (!v || !*v) return usageError("--assets needs a folder");
            o.assetsDir = v;
        } else if (a == "--screenshot") {
            const char* v = next();
            if (!v || !*v) return usageError("--screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--size") {
            const char* v = next();
            if (!v || !parseSize(v, o.width, o.height))
                return usageError("--size needs WIDTHxHEIGHT, each from 64 to 16384 (1280x720)");
            o.sized = true;
        } else if (a == "--setting") {
            const char* v = next();
            // A missing value becomes an empty string, which has no '=' and is refused. The split
            // is at the first '=', so "a=b=c" sets a to "b=c" and "a=" sets it to an empty value.
            std::string s = v ? v : "";
            auto eq = s.find('=');
            if (eq == std::string::npos || eq == 0) return usageError("--setting needs NAME=VALUE");
            o.settings[s.substr(0, eq)] = s.substr(eq + 1);
        } else if (a == "--record" || a == "--replay") {
            const char* v = next();
            if (!v || !*v) return usageError(a + " needs a file name");
            (a == "--record" ? o.record : o.replay) = v;
        } else if (a == "--fps") {
            const char* v = next();
            if (!v || !parseInt(v, o.fps) || o.fps < 1 || o.fps > 1000)
                return usageError("--fps needs a rate from 1 to 1000");
        } else if (a == "--scenario") {
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) o.scenarios.push_back(argv[++i]);
            // Files are taken up to the next argument starting with "--", so `--scenario a b
            // --quiet` takes two. A second --scenario adds to the same list.
            if (o.scenarios.empty()) return usageError("--scenario needs at least one file");
        } else {
            return usageError("unknown option " + a);
        }
    }

    return std::nullopt;
}
