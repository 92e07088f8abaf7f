// SPDX-License-Identifier: MIT
// The longhaul executable: the game in a window, a headless run of N frames, or the scenario
// runner for testers and level designers.
#include <cctype>  // isdigit
#include <cstdio>
#include <cstdlib>
#include <cstring>  // strchr
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/ScenarioWindow.h"
#include "engine/core/DataFolders.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Version.h"
#include "engine/input/InputRecording.h"
#include "engine/platform/WindowedPlatform.h"
#include "engine/platform/WindowedRun.h"
#include "engine/runtime/Platform.h"
#include "engine/scenario/ScenarioRunner.h"
#include "game/Game.h"
#include "game/flow/LevelsController.h"
#include "game/level/Autopilot.h"
#include "game/level/LevelRun.h"
#include "game/level/LevelSession.h"

namespace {

// Goes to stdout for --help and to stderr through fail, so an option added to main's loop needs
// its line here too.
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

// What the command line asked for. The defaults double as marks for "not given", which main tests
// after the loop, so changing one changes those tests as well.
struct Options {
    bool headless = false, quiet = false, fullscreen = false;
    bool sized = false;  // --size or --fullscreen: the window the player remembered is not used
    game::Autopilot::Mode autopilot = game::Autopilot::Mode::Off;
    // -1 marks no --frames and no --scene, since 0 is a valid value for both; level can use 0
    // because levels start at 1.
    int frames = -1, level = 0, scene = -1, width = 1280, height = 720, fps = 60;
    std::vector<std::string> scenarios;
    std::string dataDir, assetsDir, screenshot, record, replay;
    std::map<std::string, std::string> settings;
};

// Accepts a whole decimal number from 0 to 100000000. `out` is written only on success. Since a
// negative number is refused, nobody can type the -1 that stands for an option left out.
bool parseInt(const char* s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    // The tests refuse, in turn, text without digits, trailing characters ("12a") and numbers out
    // of range. A number too big for long comes back from strtol as the largest long, which is
    // also out of range.
    if (!end || end == s || *end || v < 0 || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
}

// WIDTHxHEIGHT, nothing before or after, each side from 64 up to 16384 pixels.
bool parseSize(const char* s, int& width, int& height) {
    // The first x separates the sides: "1280x720" gives "1280" and "720", while a second x ends up
    // in the height and makes parseInt fail.
    const char* x = std::strchr(s, 'x');
    if (!x) return false;
    const std::string w(s, x);
    int wv = 0, hv = 0;
    // The digit tests stop what strtol alone would let through, leading spaces and a plus sign.
    // The casts matter because isdigit is undefined for negative char values.
    if (w.empty() || !std::isdigit(static_cast<unsigned char>(w[0])) ||
        !std::isdigit(static_cast<unsigned char>(x[1])) || !parseInt(w.c_str(), wv) || !parseInt(x + 1, hv) ||
        wv < 64 || hv < 64 || wv > 16384 || hv > 16384)
        return false;
    // Both sides are stored together after every test has passed, so a refused size leaves the
    // defaults whole.
    width = wv;
    height = hv;
    return true;
}

// Returns the status so that a refusal in main is a single `return fail(...)`. Status 2 keeps
// mistakes on the command line apart from the 1 that main returns when a start, a replay or an
// autopilot drive fails.
int fail(const std::string& msg) {
    std::cerr << "longhaul: " << msg << "\n" << kUsage;
    return 2;
}

}  // namespace

// Works in a fixed order: read the options, fill the engine's configuration, hand over to the
// scenario runner if files were given, otherwise make, set up and launch one engine. Scene, replay
// and level are then applied to it before the autopilot, headless or windowed run begins.
int main(int argc, char** argv) {
    Options o;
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
            // `--frames 0` is accepted and makes a headless run play no frames at all.
            if (!v || !parseInt(v, o.frames)) return fail("--frames needs a whole number");
        } else if (a == "--level") {
            const char* v = next();
            // The lower limit keeps 0 free for no --level. The same range of 1 to 15 is tested
            // again below for the level named in a replay, so the two have to change together.
            if (!v || !parseInt(v, o.level) || o.level < 1 || o.level > 15)
                return fail("--level needs a level from 1 to 15");
        } else if (a == "--autopilot") {
            // Careful is the mode unless "reckless" follows. The next argument is looked at first
            // and skipped only when it is one of the two words, so in `--autopilot --headless` the
            // second option is still read by the loop.
            o.autopilot = game::Autopilot::Mode::Careful;
            if (i + 1 < argc && (std::string(argv[i + 1]) == "reckless" || std::string(argv[i + 1]) == "careful"))
                if (std::string(argv[++i]) == "reckless") o.autopilot = game::Autopilot::Mode::Reckless;
        } else if (a == "--scene") {
            const char* v = next();
            // The upper limit is tested after the launch, when the scene count is known.
            if (!v || !parseInt(v, o.scene)) return fail("--scene needs a build index");
        } else if (a == "--data-dir") {
            const char* v = next();
            if (!v || !*v) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--assets") {
            const char* v = next();
            if (!v || !*v) return fail("--assets needs a folder");
            o.assetsDir = v;
        } else if (a == "--screenshot") {
            const char* v = next();
            if (!v || !*v) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--size") {
            const char* v = next();
            if (!v || !parseSize(v, o.width, o.height))
                return fail("--size needs WIDTHxHEIGHT, each from 64 to 16384 (1280x720)");
            o.sized = true;
        } else if (a == "--setting") {
            const char* v = next();
            std::string s = v ? v : "";
            // Only the first '=' separates name and value, so a value may hold further ones or be
            // empty. An empty name is refused, as is a missing argument, which was turned into an
            // empty string. Repeating a name replaces its earlier value.
            auto eq = s.find('=');
            if (eq == std::string::npos || eq == 0) return fail("--setting needs NAME=VALUE");
            o.settings[s.substr(0, eq)] = s.substr(eq + 1);
        } else if (a == "--record" || a == "--replay") {
            const char* v = next();
            if (!v || !*v) return fail(a + " needs a file name");
            (a == "--record" ? o.record : o.replay) = v;
        } else if (a == "--fps") {
            const char* v = next();
            // Zero has to be refused because the headless loops use 1/fps as their time step.
            if (!v || !parseInt(v, o.fps) || o.fps < 1 || o.fps > 1000)
                return fail("--fps needs a rate from 1 to 1000");
        } else if (a == "--scenario") {
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) o.scenarios.push_back(argv[++i]);
            // The loop above stops at the end of the line or at an argument beginning with "--",
            // so this catches `--scenario --headless`, where no file was taken.
            if (o.scenarios.empty()) return fail("--scenario needs at least one file");
        } else {
            return fail("unknown option " + a);
        }
    }

    lh::EngineConfig config;
    config.assetsDir = o.assetsDir.empty() ? lh::defaultAssetsDir() : std::filesystem::path(o.assetsDir);
    // With --data-dir a single folder is the source of all three paths below; otherwise they come
    // from the environment.
    const lh::DataFolders folders =
        o.dataDir.empty() ? lh::DataFolders::fromEnvironment() : lh::DataFolders::single(o.dataDir);
    config.dataDir = folders.data();
    config.configDir = folders.config();
    config.stateDir = folders.state();
    config.logToStderr = !o.quiet;
    config.settingOverrides = o.settings;

    // Shared by both ways of running: the scenario runner receives it as a callback, and the
    // single engine below is passed to it directly. The autopilot mode is captured by value. The
    // session is looked up only after registerGame has run.
    auto setup = [autopilot = o.autopilot](lh::Engine& e) {
        lh::installWindowedPlatform(e);
        game::registerGame(e);
        e.subsystem<game::LevelSession>()->autopilot = autopilot;
    };

    // Scenario runs return from this block, so neither the migration of earlier folders nor the
    // engine made further down takes part in them.
    if (!o.scenarios.empty()) {
        lh::ScenarioOptions so;
        so.assetsDir = config.assetsDir;
        so.settingOverrides = o.settings;
        so.echoLog = false;
        // With --headless openDisplay stays unset. Otherwise the callback carries its own copies
        // of the width and height.
        if (!o.headless)
            so.openDisplay = [w = o.width, h = o.height](lh::Engine& e, std::string& error) {
                return ScenarioWindow::open(e, w, h, error);
            };
        return lh::runScenarioFiles(o.scenarios, setup, so, std::cout);
    }

    // A headless run has no window to take a picture of: say so rather than write nothing.
    if (o.headless && !o.screenshot.empty()) return fail("--screenshot needs a window: drop --headless");
    // The level in a replay file is read later, so it does not count here: a headless autopilot
    // needs --level itself.
    if (o.autopilot != game::Autopilot::Mode::Off && o.headless && o.level == 0)
        return fail("--autopilot runs headless with --level N");
    config.headless = o.headless;
    // Before the log opens: the settings and the log of earlier versions move to their own folders.
    const auto migrated = folders.migrateEarlierLayout();
    // The notes from the migration were kept in `migrated` because there was no log to write them
    // to until this engine exists.
    lh::Engine engine(config);
    engine.log().info(std::string("longhaul ") + lh::gameVersion() + " (assets in " + config.assetsDir.string() + ")");
    for (const auto& note : migrated) engine.log().write(note.level, note.text);
    // Must come before launch, which opens the start scene and so needs the platform and the game
    // in place.
    setup(engine);
    if (!engine.launch()) {
        std::cerr << "longhaul: the start scene could not be opened from the assets in " << config.assetsDir.string()
                  << " (see the log; --assets DIR or LONGHAUL_ASSETS=DIR names another folder)\n";
        return 1;
    }
    // --level wins over --scene: when both are given, the scene index is neither checked nor
    // loaded.
    if (o.scene >= 0 && o.level == 0) {
        // Indexes count from 0, so with 3 scenes 2 is the last one accepted.
        if (o.scene >= engine.scenes().sceneCount())
            return fail("--scene " + std::to_string(o.scene) + ": the build list has " +
                        std::to_string(engine.scenes().sceneCount()) + " scenes");
        engine.scenes().loadNow(o.scene);
    }
    if (!o.replay.empty()) {
        lh::InputRecording rec;
        // An empty string means success. Each later check runs only while `error` is still empty,
        // so the first failure is the one reported and the level is not examined after a failed
        // load.
        std::string error = rec.load(o.replay);
        if (error.empty() && (rec.level < 1 || rec.level > 15))
            error = o.replay + ": no level " + std::to_string(rec.level);
        if (error.empty())
            error = rec.checkMatches(rec.level, game::LevelRun::levelDataVersion(config.assetsDir),
                                     game::LevelRun::gameVersion());
        if (!error.empty()) {
            std::cerr << "longhaul: replay refused: " << error << "\n";
            return 1;
        }
        // The recording's level replaces any --level and, being at least 1, makes the block below
        // open the gameplay scene. It is read before `rec` is moved into the session.
        o.level = rec.level;
        engine.subsystem<game::LevelSession>()->replay = std::move(rec);
    }
    // Set before the gameplay scene is loaded below, so the session already holds the file name
    // when the level opens.
    if (!o.record.empty()) engine.subsystem<game::LevelSession>()->recordFile = o.record;
    if (o.level > 0) {
        // Designers' shortcut: straight into the gameplay scene at that level.
        game::LevelsController::LevelNo = o.level;
        // LevelNo is assigned first so that the scene finds the chosen level as it loads.
        engine.scenes().loadNow(2);
    }
    if (o.headless && o.autopilot != game::Autopilot::Mode::Off) {
        // Until the autopilot has won or lost (it gives up by itself), or --frames runs out.
        const game::Autopilot::Outcome& out = engine.subsystem<game::LevelSession>()->autopilotOutcome;
        // Without --frames the limit is 20 minutes of game time at any rate: 60 fps gives 60 * 60
        // * 20 = 72000 frames, 30 fps gives 36000.
        const long frames = o.frames < 0 ? static_cast<long>(o.fps) * 60 * 20 : o.frames;
        // `out` is a reference into the session, so the loop sees the outcome change while frames
        // run. Each frame advances the game by the same 1/fps seconds, however long it takes to
        // compute.
        for (long f = 0; !out.done && !engine.quitRequested() && f < frames; ++f)
            engine.frame(1.0f / static_cast<float>(o.fps));
        if (!out.done) {
            std::cout << "level " << o.level << ": not finished after " << frames << " frames\n";
            return 1;
        }
        // A recorded drive ends as its replay will: the level's own result line and the final pose.
        lh::Object* runObject = o.record.empty() ? nullptr : engine.scenes().find("/LevelRun");
        // `run` is null without --record, and also when the object or its component is not found;
        // the autopilot's own line is printed then.
        if (auto* run = runObject ? runObject->getComponent<game::LevelRun>() : nullptr)
            std::cout << run->resultLine() << "\n" << run->poseLine() << "\n";
        else
            std::cout << out.line() << "\n";
        // A lost drive also exits with 1, so a script can tell a win by status 0.
        return out.won ? 0 : 1;
    }
    if (o.headless) {
        // A replay always meets the level test, because its level was copied into the options
        // above.
        if (o.level > 0 && (!o.record.empty() || !o.replay.empty()))
            return game::LevelRun::playHeadless(engine, o.fps, o.frames, std::cout);
        // The default of 600 frames is 10 seconds of game time at 60 fps, or 20 seconds at 30.
        int frames = o.frames < 0 ? 600 : o.frames;
        int f = 0;
        // `f` is declared outside the loop because the report below needs the number of frames
        // really played, which is smaller than `frames` when the game asks to quit.
        for (; f < frames && !engine.quitRequested(); ++f) engine.frame(1.0f / static_cast<float>(o.fps));
        if (!o.quiet) {
            const int scene = engine.scenes().activeIndex();
            const auto& list = engine.scenes().buildList();
            // The summary goes to stderr, apart from what is printed on stdout. The scene's name
            // is added only when the active index lies within the build list; otherwise the number
            // stands alone.
            std::cerr << "longhaul: headless run of " << f << " frames (" << f / static_cast<double>(o.fps)
                      << " s) ended in scene " << scene
                      << (scene >= 0 && scene < static_cast<int>(list.size()) ? " (" + list[scene] + ")" : "") << "\n";
        }
        return 0;
    }
    lh::WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.fullscreen = o.fullscreen;
    w.sizeGiven = o.sized;
    // Without --frames the default in WindowOptions is kept, unless a screenshot is asked for.
    if (o.frames >= 0) w.frames = o.frames;  // a timed run: close the window after N frames
    if (!o.screenshot.empty()) {
        w.screenshot = o.screenshot;
        // A screenshot needs a frame at which it is taken, so it gets 60 when --frames is absent;
        // `--frames 5` takes it after 5.
        w.frames = o.frames < 0 ? 60 : o.frames;
    }
    // The engine is a local of main and is passed by name, so it outlives the windowed run and is
    // destroyed as main returns.
    return lh::runWindowed(engine, w);
}
