// SPDX-License-Identifier: MIT
// A scenario's data folder, engine and pending touch.
#include "engine/scenario/ScenarioSession.h"

#include <stdlib.h>  // mkdtemp
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/scenario/ScenarioFailure.h"
#include "engine/store/Prefs.h"

namespace lh::scenario {

namespace {

// Plays one scenario's game: it makes a data folder, builds an engine on it, steps that engine at
// a fixed 1/60 s and removes the folder at the end. launch must come before frames and
// screenshots, while settings and integer prefs also work earlier, through settings_ and the store
// file. Errors leave as thrown failures, and the engine's log supplies the text that explains
// them. The touch, the background state and the frame count live here between calls to frame.
constexpr float kFrame = 1.0f / 60.0f;
// Drawn frames before a screenshot's own.
constexpr int kWarmFrames = 3;

// A new folder of a unique name under the system's temporary folder ($TMPDIR, else /tmp);
// mkdtemp makes it atomically, readable only by us.
std::filesystem::path makeDataDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) fail("cannot make a temporary data folder: no temporary folder (" + ec.message() + ")");
    std::string tmpl = (base / "longhaul-scenario-XXXXXX").string();
    // mkdtemp writes the unique name over the X's, so it needs a writable buffer ending in a null
    // character.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        fail("cannot make a temporary data folder in " + base.string() + ": " + std::strerror(errno));
    return name.data();
}

}  // namespace

// One flag for the whole process, not one per session: a signal handler sets it and frame polls
// it, hence the volatile sig_atomic_t.
volatile std::sig_atomic_t ScenarioSession::stopSignal = 0;

// setup and options are held by reference, so both must outlive the session.
ScenarioSession::ScenarioSession(const EngineSetup& setup, const ScenarioOptions& options)
    : setup_(setup), options_(options), dataDir_(makeDataDir()) {}

// The order matters: the window was opened on the engine, so it goes first, and the engine goes
// before the folder it runs on. The error_code form of remove_all reports a failed removal without
// throwing out of the destructor.
ScenarioSession::~ScenarioSession() {
    display_.reset();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

Engine& ScenarioSession::engine(const std::string& what) {
    if (!engine_) fail(what + ": the game has not been launched");
    return *engine_;
}

void ScenarioSession::launch() {
    if (engine_) fail("launch: the game is already running (use relaunch)");
    EngineConfig c;
    c.assetsDir = options_.assetsDir;
    c.dataDir = dataDir_;
    c.headless = !options_.openDisplay;
    c.platform = options_.platform;
    c.logToStderr = options_.echoLog;
    c.settingOverrides = options_.settingOverrides;
    // Written after the options' overrides, so the scenario's value wins where both name the same
    // setting.
    for (auto& [k, v] : settings_) c.settingOverrides[k] = v;
    engine_ = std::make_unique<Engine>(c);
    setup_(*engine_);
    // When this fails engine_ stays set, so lastError and recentErrors can still read its log.
    if (!engine_->launch()) fail("launch: scene 0 could not be opened: " + lastError());
    if (options_.openDisplay) {
        std::string error;
        display_ = options_.openDisplay(*engine_, error);
        if (!display_) fail("launch: no window: " + error);
    }
}

void ScenarioSession::relaunch() {
    if (!engine_) fail("relaunch: the game was never launched");
    if (!engine_->relaunch()) fail("relaunch: scene 0 could not be opened: " + lastError());
    // A touch or background state from the earlier run must not leak into the new one. framesRun_
    // is not reset, so the frame limit spans relaunches.
    touch_.reset();
    window_.reset();
    wasSuspended_ = false;
}

void ScenarioSession::frame() {
    if (const int sig = stopSignal) fail("stopped by signal " + std::to_string(sig));
    Engine& e = engine("frames");
    // Counted before the background check, so frames spent in the background use up the limit too.
    // With a limit of 2 the third call fails; with -1 nothing is counted.
    if (options_.maxFrames >= 0 && ++framesRun_ > options_.maxFrames)
        fail("the scenario ran past its limit of " + std::to_string(options_.maxFrames) + " frames");
    if (window_.suspended(e.settings())) {
        wasSuspended_ = true;
        return;
    }
    // Only the first frame after a stay in the background tells the engine, and it does so before
    // that frame's input is set.
    if (wasSuspended_) {
        wasSuspended_ = false;
        e.noteBackFromBackground();
    }
    Input& in = e.input();
    if (touch_) {
        Touch t = *touch_;
        in.setTouches({t});
        // A phase lasts one frame: a touch that began or moved then rests; one that ended goes.
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) touch_->phase = TouchPhase::Stationary;
        else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) touch_.reset();
    } else {
        in.clearTouches();
    }
    if (!display_) {
        e.frame(kFrame);
        return;
    }
    std::string error;
    // With a window, its frame call stands in for the engine's own; false as the second argument
    // leaves the picture undrawn.
    if (!display_->frame(kFrame, false, nullptr, error)) fail("the window closed: " + error);
}

void ScenarioSession::screenshot(const std::filesystem::path& file) {
    // Called only for its check: it fails when the game has not been launched.
    engine("screenshot");
    if (!display_) fail("screenshot: no window to take a picture of (run the scenario without --headless)");
    // The frames before went by undrawn: a few drawn ones first, so whatever the renderer builds
    // as it draws (the terrain round the truck, shadows) has caught up with the scene.
    std::string error;
    for (int i = 0; i < kWarmFrames; ++i)
        if (!display_->frame(kFrame, true, nullptr, error)) fail("screenshot: the window closed: " + error);
    // With the three warm-up frames this makes four frames of 1/60 s. They bypass frame(), so they
    // do not count against maxFrames and do not move the pending touch to its next phase.
    if (!display_->frame(kFrame, true, &file, error)) fail("screenshot: " + error);
}

void ScenarioSession::setSetting(const std::string& name, const std::string& value) {
    settings_[name] = value;
    if (engine_) engine_->settings().set(name, value);
}

int ScenarioSession::prefsInt(const std::string& key) {
    if (engine_) return engine_->prefs().getInt(key, 0);
    Log quiet;
    quiet.setEcho(false);
    // This Prefs is a temporary that is gone by the end of the statement, so it no longer exists
    // when launch builds an engine on the same folder.
    return Prefs(dataDir_ / "prefs.db", quiet).getInt(key, 0);
}

void ScenarioSession::setPrefsInt(const std::string& key, int value) {
    if (engine_) {
        engine_->prefs().setInt(key, value);
        return;
    }
    Log quiet;
    quiet.setEcho(false);
    Prefs(dataDir_ / "prefs.db", quiet).setInt(key, value);
}

// Walks the log from its newest line and puts each match in front of the text, so the last n
// errors come out oldest first. Each ends in a newline; without an engine the text is empty.
std::string ScenarioSession::recentErrors(int n) const {
    if (!engine_) return {};
    std::string out;
    int shown = 0;
    auto& lines = engine_->log().lines();
    for (auto it = lines.rbegin(); it != lines.rend() && shown < n; ++it)
        if (it->rfind("error:", 0) == 0) {
            out = "    log: " + *it + "\n" + out;
            ++shown;
        }
    return out;
}

// The reference is to scratch_, which the next call fills again, so a caller that needs the list
// for longer must copy it.
const std::vector<Component*>& ScenarioSession::liveComponents() {
    engine("this expression").collectLiveComponents(scratch_);
    return scratch_;
}

// Needs engine_ to be set; launch and relaunch call it only once it is.
std::string ScenarioSession::lastError() const {
    auto& lines = engine_->log().lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind("error:", 0) == 0) return *it;
    return "no error logged";
}

}  // namespace lh::scenario
