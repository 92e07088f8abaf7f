// SPDX-License-Identifier: MIT
// From a command line to a running game: the engine set up on the platform, then the scenario
// runner, a headless run, or the game in a window with the platform running its frames.
#include "app/RunGame.h"

#include <iostream>
#include <memory>
#include <string>

#include "app/DemoDataFolder.h"
#include "app/ScenarioWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Version.h"
#include "engine/input/InputRecording.h"
#include "engine/runtime/EngineAssembly.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/window/WindowedAssembly.h"
#include "engine/window/WindowedGame.h"
#include "game/Game.h"
#include "game/flow/LevelsController.h"
#include "game/level/Autopilot.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelRun.h"
#include "game/level/LevelSession.h"

namespace {
// The engine made, and the game it was asked for played on it; the engine is gone when it returns.
int play(CommandLine& o, std::unique_ptr<lh::Engine> owned, lh::Platform& platform, const game::LevelCatalogue& levels);
}  // namespace

int runGame(CommandLine o, lh::Platform& platform) {
    lh::EngineConfig config;
    config.platform = &platform;
    config.assetsDir =
        o.assetsDir.empty() ? lh::defaultAssetsDir(platform.executableFolder()) : std::filesystem::path(o.assetsDir);
    const lh::DataFolders folders = o.dataDir.empty() ? platform.dataFolders() : lh::DataFolders::single(o.dataDir);
    config.dataDir = folders.data();
    config.configDir = folders.config();
    config.stateDir = folders.state();
    config.logToStderr = !o.quiet;
    config.keepLogLines = false;  // the file and stderr have it; a long session must not grow
    config.settingOverrides = o.settings;
    const game::LevelCatalogue& levels = game::LevelCatalogue::forAssets(config.assetsDir);
    if (o.level != 0 && !levels.find(o.level)) return usageError("--level needs " + levels.describeLevels());

    auto setup = [autopilot = o.autopilot](lh::Engine& e) {
        lh::assembleWindowedEngine(e);
        game::registerGame(e);
        e.subsystem<game::LevelSession>()->autopilot = autopilot;
    };

    if (!o.scenarios.empty()) {
        lh::ScenarioOptions so;
        so.assetsDir = config.assetsDir;
        so.platform = &platform;
        so.settingOverrides = o.settings;
        so.echoLog = false;
        if (!o.headless)
            so.openDisplay = [w = o.width, h = o.height](lh::Engine& e, std::string& error) {
                return ScenarioWindow::open(e, w, h, error);
            };
        return lh::runScenarioFiles(o.scenarios, setup, so, std::cout);
    }

    // A headless run has no window to take a picture of: say so rather than write nothing.
    if (o.headless && !o.screenshot.empty()) return usageError("--screenshot needs a window: drop --headless");
    // A replay drives by itself, and is no drive to record.
    if (!o.replay.empty() && o.autopilot != game::Autopilot::Mode::Off)
        return usageError("--replay drives the level as it was recorded: drop --autopilot");
    if (!o.replay.empty() && !o.record.empty())
        return usageError("--replay plays a recording and records nothing: drop --record");
    if (o.autopilot != game::Autopilot::Mode::Off && o.headless && o.level == 0)
        return usageError("--autopilot runs headless with --level N");
    if (!o.record.empty() && o.headless && o.level == 0) return usageError("--record runs headless with --level N");
    config.headless = o.headless;
    // The autopilot's drives are demos: unless a data folder was named for them, they play in one
    // of their own, and the player's progress, best times, replays and ghosts stay as they were.
    DemoDataFolder demo;
    std::string demoError;
    const bool demoFolder = o.autopilot != game::Autopilot::Mode::Off && o.dataDir.empty();
    if (demoFolder) {
        if (!demo.make(demoError)) {
            std::cerr << "longhaul: the autopilot needs a data folder of its own: " << demoError
                      << " (--data-dir DIR names one)\n";
            return 1;
        }
        config.dataDir = demo.path();
    }
    // Before the log opens: the settings and the log of earlier versions move to their own folders.
    const auto migrated = platform.prepareDataFolders(folders);
    auto owned = std::make_unique<lh::Engine>(config);
    lh::Engine& engine = *owned;
    engine.log().info(std::string("longhaul ") + lh::gameVersion() + " (assets in " + config.assetsDir.string() + ")");
    for (const auto& note : migrated) engine.log().write(note.level, note.text);
    if (demoFolder)
        engine.log().info("demo: the autopilot plays with a data folder of its own (" + demo.path().string() +
                          "); the player's progress is left as it is");
    setup(engine);
    // Read once the engine is gone: a run left unfinished is saved as its level closes.
    const std::shared_ptr<game::LevelSession::Recorded> recorded = engine.subsystem<game::LevelSession>()->recorded;
    const int status = play(o, std::move(owned), platform, levels);
    if (o.record.empty() || status == 2) return status;
    if (!recorded->error.empty()) {
        std::cerr << "longhaul: recording not saved: " << recorded->error << "\n";
        return 1;
    }
    if (recorded->saved == 0) {
        std::cerr << "longhaul: recording not saved: " << o.record << ": no level was played\n";
        return 1;
    }
    return status;
}

namespace {

int play(CommandLine& o, std::unique_ptr<lh::Engine> owned, lh::Platform& platform,
         const game::LevelCatalogue& levels) {
    lh::Engine& engine = *owned;
    const lh::EngineConfig& config = engine.config();
    if (!engine.launch()) {
        std::cerr << "longhaul: the start scene could not be opened from the assets in " << config.assetsDir.string()
                  << " (see the log; --assets DIR or LONGHAUL_ASSETS=DIR names another folder)\n";
        return 1;
    }
    if (o.scene >= 0 && o.level == 0) {
        if (o.scene >= engine.scenes().sceneCount())
            return usageError("--scene " + std::to_string(o.scene) + ": the build list has " +
                              std::to_string(engine.scenes().sceneCount()) + " scenes");
        engine.scenes().loadNow(o.scene);
    }
    if (!o.replay.empty()) {
        lh::InputRecording rec;
        std::string error = rec.load(o.replay);
        if (error.empty() && !levels.find(rec.level)) error = o.replay + ": no level " + std::to_string(rec.level);
        if (error.empty())
            error = rec.checkMatches(rec.level, game::LevelRun::levelDataVersion(config.assetsDir),
                                     game::LevelRun::gameVersion());
        if (!error.empty() && error.rfind(o.replay, 0) != 0) error = o.replay + ": " + error;
        if (!error.empty()) {
            std::cerr << "longhaul: replay refused: " << error << "\n";
            return 1;
        }
        o.level = rec.level;
        engine.subsystem<game::LevelSession>()->replay = std::move(rec);
    }
    if (!o.record.empty()) engine.subsystem<game::LevelSession>()->recordFile = o.record;
    if (o.level > 0) {
        // Designers' shortcut: straight into the gameplay scene at that level.
        game::LevelsController::LevelNo = o.level;
        engine.scenes().loadNow(2);
    }
    if (o.headless && o.autopilot != game::Autopilot::Mode::Off) {
        // Until the autopilot has won or lost (it gives up by itself), or --frames runs out.
        const game::Autopilot::Outcome& out = engine.subsystem<game::LevelSession>()->autopilotOutcome;
        const long frames = o.frames < 0 ? static_cast<long>(o.fps) * 60 * 20 : o.frames;
        for (long f = 0; !out.done && !engine.quitRequested() && f < frames; ++f)
            engine.frame(1.0f / static_cast<float>(o.fps));
        if (!out.done) {
            std::cout << "level " << o.level << ": not finished after " << frames << " frames\n";
            return 1;
        }
        // A recorded drive ends as its replay will: the level's own result line and the final pose.
        lh::Object* runObject = o.record.empty() ? nullptr : engine.scenes().find("/LevelRun");
        if (auto* run = runObject ? runObject->getComponent<game::LevelRun>() : nullptr)
            std::cout << run->resultLine() << "\n" << run->poseLine() << "\n";
        else std::cout << out.line() << "\n";
        return out.won ? 0 : 1;
    }
    if (o.headless) {
        if (o.level > 0 && (!o.record.empty() || !o.replay.empty()))
            return game::LevelRun::playHeadless(engine, o.fps, o.frames, std::cout);
        int frames = o.frames < 0 ? 600 : o.frames;
        int f = 0;
        for (; f < frames && !engine.quitRequested(); ++f) engine.frame(1.0f / static_cast<float>(o.fps));
        if (!o.quiet) {
            const int scene = engine.scenes().activeIndex();
            const auto& list = engine.scenes().buildList();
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
    if (o.frames >= 0) w.frames = o.frames;  // a timed run: close the window after N frames
    if (!o.screenshot.empty()) {
        w.screenshot = o.screenshot;
        w.frames = o.frames < 0 ? 60 : o.frames;
    }
    // From here the platform runs the frames, and the windowed game owns the engine.
    auto windowed = std::make_unique<lh::WindowedGame>(std::move(owned), w);
    if (!windowed->open()) return 1;
    return platform.runFrames(std::move(windowed));
}

}  // namespace
