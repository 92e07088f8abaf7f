// SPDX-License-Identifier: MIT
// One scenario's run: its own temporary data folder (so the store starts empty), the settings it
// set, the engine once it is launched, and the touch it feeds to the coming frames.
#pragma once

#include <csignal>  // sig_atomic_t
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/runtime/BackgroundPause.h"
#include "engine/scenario/ScenarioRunner.h"

namespace lh {
class Component;
}

namespace lh::scenario {

class ScenarioSession {
public:
    // Makes the data folder under the system's temporary folder; fails when it cannot.
    ScenarioSession(const EngineSetup& setup, const ScenarioOptions& options);
    // Ends the game, then removes the data folder and everything in it.
    ~ScenarioSession();
    ScenarioSession(const ScenarioSession&) = delete;
    ScenarioSession& operator=(const ScenarioSession&) = delete;

    const std::filesystem::path& dataDir() const { return dataDir_; }
    bool launched() const { return engine_ != nullptr; }
    // The running game; before `launch` it fails with "WHAT: the game has not been launched".
    Engine& engine(const std::string& what);

    // A new engine on the data folder with the options' and the scenario's settings, scene 0 open.
    void launch();
    // The end of a run as a process exit would be, then a launch; the store is kept.
    void relaunch();
    // One frame of 1/60 s of unscaled time, with the pending touch in its phase for that frame;
    // none while the game is in the background (`window blur`, `window minimize`). Fails once
    // stopSignal is set, so the session ends as a failure would and its folder goes.
    void frame();
    // The signal (SIGTERM, SIGINT) the runner was asked to stop by, or 0.
    static volatile std::sig_atomic_t stopSignal;
    // A few frames drawn in the window, the last written to `file` as a PNG; fails without one.
    void screenshot(const std::filesystem::path& file);
    // The game's window as the scenario moves it to and from the background.
    BackgroundPause& window() { return window_; }
    void setTouch(const Touch& t) { touch_ = t; }
    // Overrides a setting for this run: the next launch reads it, a running game takes it now.
    void setSetting(const std::string& name, const std::string& value);
    // The store's integer keys, read or written through the game once it runs and through the
    // store file before.
    int prefsInt(const std::string& key);
    void setPrefsInt(const std::string& key, int value);

    // The last `n` error lines of the game's log, each on a line of its own, for a failure report.
    std::string recentErrors(int n) const;
    // Every component that gets callbacks now (the game must be running).
    const std::vector<Component*>& liveComponents();

private:
    std::string lastError() const;

    const EngineSetup& setup_;
    const ScenarioOptions& options_;
    long long framesRun_ = 0;  // frames of this scenario so far, against options_.maxFrames
    std::filesystem::path dataDir_;
    std::map<std::string, std::string> settings_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScenarioDisplay> display_;  // with options_.openDisplay: the game's window
    std::optional<Touch> touch_;
    BackgroundPause window_;
    bool wasSuspended_ = false;  // the last frame was not run: the game was in the background
    std::vector<Component*> scratch_;
};

}  // namespace lh::scenario
