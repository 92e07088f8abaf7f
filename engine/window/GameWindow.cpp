// SPDX-License-Identifier: MIT
// One windowed frame of the game.
#include "engine/window/GameWindow.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Platform.h"
#include "engine/core/PrivateFiles.h"
#include "engine/data/Settings.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/OptionsSystem.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiOverlaySlots.h"

namespace lh {

namespace {
// llvmpipe and softpipe are Mesa's software rasterisers, told apart by a plain substring of the GL
// description. A match makes open() turn multisampling off, whatever the caller asked for.
bool isSoftwareGl(const std::string& description) {
    return description.find("llvmpipe") != std::string::npos || description.find("softpipe") != std::string::npos;
}
}  // namespace

// The option listener stays in the options system's list after this window is gone, so it holds
// only a weak pointer to self_. Once the GameWindow is destroyed the lock fails and the callback
// does nothing, instead of calling through a dead pointer.
GameWindow::GameWindow(Engine& engine) : engine_(engine), ads_(engine), self_(std::make_shared<GameWindow*>(this)) {
    if (auto* options = engine.subsystem<OptionsSystem>()) {
        std::weak_ptr<GameWindow*> weak = self_;
        options->changed.push_back([weak](const std::string& key) {
            if (auto w = weak.lock()) (*w)->applyOption(key);
        });
    }
}

GameWindow::~GameWindow() { close(); }

// Opens the window and brings up what draws into it; a window already open is closed first. The
// engine's subsystems and the platform's GL context are checked before anything is created, so
// those failures leave nothing to undo. On false, error says why.
bool GameWindow::open(const GameWindowOptions& options, std::string& error) {
    close();
    auto* gui = engine_.subsystem<ImmediateGui>();
    scene_ = engine_.subsystem<SceneRenderer>();
    if (!gui || !scene_) {
        error = "the engine was made headless: it has no renderer to draw with";
        return false;
    }
    const std::optional<GlContextSpec> gl = engine_.platform().glContext();
    if (!gl) {
        error = "the platform (" + std::string(engine_.platform().name()) + ") has no windows";
        return false;
    }
    gfx::GlWindowOptions wo;
    wo.gl = *gl;
    wo.fontFile = engine_.platform().findFont("DejaVu Sans");
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.vsync = options.vsync;
    wo.hidden = options.hidden;
    wo.guiContext = gui->context();
    // The window is never multisampled: the scene renderer multisamples its own target where the
    // GL is fast enough for it, which it only knows once the context exists.
    wo.msaaSamples = 0;
    wo.iconFile = engine_.config().assetsDir / "icon.png";
    if (!window_.open(wo, error)) return false;
    // Needs the context that window_.open() has just made. On failure the window is closed
    // directly, so isOpen() is false again and a later close() returns at once without shutting
    // down a renderer that did not start.
    if (!scene_->initGl(*gl, error, options.shadowMapSize)) {
        window_.close();
        return false;
    }
    // The GL description can be read only now that the window is open, which is why the sample
    // count is chosen here and not among the window options.
    scene_->setMultisamples(isSoftwareGl(window_.glDescription()) ? 0 : options.msaaSamples);
    scene_->prepare();
    engine_.log().info("window: " + window_.glDescription() + (scene_->multisampled() ? ", multisampled" : ""));
    // Cleared on each open, so the first frame of a reopened window is logged as well.
    presented_ = false;
    gui->drivenByRenderer = true;
    // close() leaves the overlay in the GUI's list, so it is added once per GameWindow; adding it
    // on each open would draw the adverts several times over after a reopen.
    if (!overlayAdded_) {
        gui->overlays.push_back([this] { ads_.draw(); });
        overlayAdded_ = true;
    }
    remember_ = options.rememberPlacement;
    placementChanged_ = false;
    const std::optional<WindowPoint> frame = WindowPlacement::parse(options.position);
    if (!options.fullscreen && frame) {
        // Only onto a screen that is there now: a monitor unplugged since must not hide the window.
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect r;
            // The frame's corner must lie on the screen and more than 64 units short of its right
            // and bottom edges, so a part big enough to grab stays visible. On a 1920x1080 screen
            // at (0, 0), x may be 0 to 1855 and y 0 to 1015. If no screen fits, the window stays
            // where it opened.
            if (SDL_GetDisplayBounds(d, &r) == 0 && frame->x >= r.x && frame->y >= r.y && frame->x < r.x + r.w - 64 &&
                frame->y < r.y + r.h - 64) {
                // The saved point is the outer frame's corner, while SDL places the inner area, so
                // the borders are worked in here. rememberPlacement() makes the opposite
                // conversion; the two must stay matched or the window would creep at each start.
                const WindowPoint at = WindowPlacement::requestFor(*frame, borders());
                SDL_SetWindowPosition(window_.sdlWindow(), at.x, at.y);
                break;
            }
        }
    }
    // Comes after the move, so the saved place is already set as the one to return to when the
    // window is maximised.
    if (!options.fullscreen && options.maximized) SDL_MaximizeWindow(window_.sdlWindow());
    loadPadDatabase();
    gamepad_.start();
    // The player's render options over the renderer's defaults.
    for (const char* key : {"render.shadows", "render.particles"}) applyOption(key);
    // The stored option can only switch fullscreen on here; it does not undo a fullscreen start
    // the caller asked for. The inner options hides the parameter of the same name.
    if (auto* options = engine_.subsystem<OptionsSystem>())
        if (options->value("window.fullscreen") == "true" && !window_.fullscreen()) window_.setFullscreen(true);
    background_.reset();
    // Taken after fullscreen is settled, so frame() does not mistake the state at opening for a
    // switch by the player and store it as an option.
    wasFullscreen_ = window_.fullscreen();
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

// Loads the first candidate that exists and then stops, even when reading it fails: the failure is
// logged and later candidates are not tried.
void GameWindow::loadPadDatabase() {
    // SDL's community database of controllers: the player's file when the setting names one,
    // else one beside the settings, else the system's copy where a package put it.
    const Settings& s = engine_.settings();
    std::vector<std::filesystem::path> candidates;
    if (s.has("input.gamepadDb")) candidates.emplace_back(s.getString("input.gamepadDb"));
    candidates.push_back(engine_.config().dataDir / "gamecontrollerdb.txt");
    candidates.emplace_back("/usr/share/sdl2/gamecontrollerdb.txt");
    for (size_t i = 0; i < candidates.size(); ++i) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidates[i], ec)) {
            // Index 0 is the player's own file only when the setting exists; without it, index 0
            // is the file beside the settings, whose absence is normal and gets no warning.
            if (i == 0 && s.has("input.gamepadDb"))
                engine_.log().warning("gamepad: input.gamepadDb: " + candidates[i].string() + " is not a file");
            continue;
        }
        std::string error;
        if (gamepad_.loadMappings(candidates[i].string(), error))
            engine_.log().info("gamepad: controller mappings read from " + candidates[i].string());
        else engine_.log().warning("gamepad: " + candidates[i].string() + ": " + error);
        return;
    }
}

// Runs for each key the options system reports as changed, and from open() for the render keys.
// The new value is read back from the settings, so it must be stored before this is called. Keys
// not listed here are ignored, as is any key while the window is closed.
void GameWindow::applyOption(const std::string& key) {
    if (!window_.isOpen()) return;
    const Settings& s = engine_.settings();
    if (key == "window.fullscreen") {
        window_.setFullscreen(s.getBool(key, false));
    } else if (key == "window.size") {
        int w = 0, h = 0;
        // Both numbers must parse and reach the minimum: "1280x720" is used, while "1280" yields
        // one number and "200x100" is too small, so both leave the window as it is.
        if (std::sscanf(s.getString(key).c_str(), "%dx%d", &w, &h) == 2 && w >= 320 && h >= 240) {
            // Fullscreen and maximised states are left first, so that the new size goes to an
            // ordinary window.
            if (window_.fullscreen()) window_.setFullscreen(false);
            if (SDL_GetWindowFlags(window_.sdlWindow()) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window_.sdlWindow());
            SDL_SetWindowSize(window_.sdlWindow(), w, h);
        }
    } else if (key == "video.vsync") {
        window_.setVsync(s.getBool(key, true));
    } else if (scene_ && key == "render.scale") {
        const double v = s.getNumber(key, -1);
        // A missing setting reads as -1 and so falls outside 0.25 to 1, like 0.1 or 1.5; each of
        // these gives the default, 0.6 on a software GL and 1.0 otherwise. A stored 0.5 is used as
        // it is.
        scene_->setRenderScale(static_cast<float>(v >= 0.25 && v <= 1 ? v : (scene_->softwareGl() ? 0.6 : 1.0)));
    } else if (scene_ && key == "render.shadows") {
        scene_->budget().shadows = s.getBool(key, true);
    } else if (scene_ && key == "render.particles") {
        // Switching particles off is a density of zero; switched on, a software GL gets half the
        // density.
        scene_->budget().particleDensity = s.getBool(key, true) ? (scene_->softwareGl() ? 0.5f : 1.0f) : 0.0f;
    } else if (key == "input.gamepadDb") {
        loadPadDatabase();
    }
}

void GameWindow::takePlacement() {
    // Read once all of a frame's events are in: a maximise comes as a size change and then the
    // state, and the size alone must not be taken for the size to come back to.
    if (!placementMoved_) return;
    // handle() only raises this flag, so a drag that brings many move events in one batch is
    // written to the settings once.
    placementMoved_ = false;
    rememberPlacement();
}

WindowBorders GameWindow::borders() const {
    WindowBorders b;
    // SDL cannot tell the border sizes on every system or at every moment; known carries that to
    // WindowPlacement, so zeros are not taken for a measured borderless window.
    b.known = SDL_GetWindowBordersSize(window_.sdlWindow(), &b.top, &b.left, &b.bottom, &b.right) == 0;
    return b;
}

// Puts the window's size and place into the settings in memory; close() saves them if
// placementChanged_ was set. Nothing is recorded in fullscreen or while minimised, since those are
// not sizes to come back to.
void GameWindow::rememberPlacement() {
    if (!remember_ || !window_.isOpen() || window_.fullscreen()) return;
    const Uint32 flags = SDL_GetWindowFlags(window_.sdlWindow());
    if (flags & SDL_WINDOW_MINIMIZED) return;
    Settings& s = engine_.settings();
    // A maximised window keeps the size and place it had before, to return to them.
    const bool maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    // Not maximised is stored as the absence of the key, so the setting is touched only when the
    // state really differs.
    if (maximized != s.getBool("window.maximized", false)) {
        if (maximized) s.set("window.maximized", "true");
        else s.erase("window.maximized");
        placementChanged_ = true;
    }
    if (maximized) return;
    int w = 0, h = 0;
    WindowPoint inner;
    SDL_GetWindowSize(window_.sdlWindow(), &w, &h);
    SDL_GetWindowPosition(window_.sdlWindow(), &inner.x, &inner.y);
    s.set("window.size", std::to_string(w) + "x" + std::to_string(h));
    s.set("window.position", WindowPlacement::format(WindowPlacement::frameOf(inner, borders())));
    placementChanged_ = true;
}

// The settings are passed on each call, so the answer follows the options as they are now. A
// closed window does not count as suspended.
bool GameWindow::suspended() const { return window_.isOpen() && background_.suspended(engine_.settings()); }

// Stands in for frame() while the game is held in the background: events are still handled, so
// focus, restore and quit are noticed, but the engine does not advance. Returns false once the
// window is closed or a quit was asked for.
bool GameWindow::takeBackgroundEvents() {
    if (!window_.isOpen()) return false;
    for (const SDL_Event& e : window_.pollEvents()) handle(e);
    takePlacement();
    // Time spent away is no frame's time.
    lastCounter_ = SDL_GetPerformanceCounter();
    return !window_.quitRequested() && !engine_.quitRequested();
}

// Can be called at any time, also by open() and the destructor; without an open window it does
// nothing. The order matters: the renderer frees its GL objects while the context still exists,
// and the window goes last.
void GameWindow::close() {
    if (!window_.isOpen()) return;
    if (placementChanged_)
        if (auto* options = engine_.subsystem<OptionsSystem>()) options->save();
    placementChanged_ = false;
    releaseKeys();
    gamepad_.close();
    if (scene_) scene_->shutdownGl();
    if (auto* gui = engine_.subsystem<ImmediateGui>()) gui->drivenByRenderer = false;
    window_.close();
}

void GameWindow::releaseKeys() {
    // keysDown_ holds the names reported to the engine as pressed and not yet released. Losing
    // focus or closing may keep their key-up events from arriving, and without this the engine
    // would go on seeing them held.
    for (const std::string& k : keysDown_) engine_.input().setKey(k, false);
    keysDown_.clear();
}

// Each event goes to the gamepad code first. Key events end in their own branch; window events go
// on past the switch to the touch code or, under an interstitial, to the advert part, which reacts
// only to releases.
void GameWindow::handle(const SDL_Event& e) {
    gamepad_.onSdlEvent(e);
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        // The system's auto-repeat is dropped, so a held key reaches the engine as one press and
        // F3 does not flicker the statistics.
        if (e.key.repeat != 0) return;
        const bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.keysym.sym == SDLK_F3) showStats_ = !showStats_;
        // Only a request: the picture is taken in frame(), once the scene and the GUI have been
        // drawn.
        if (down && e.key.keysym.sym == SDLK_F12) screenshotAsked_ = true;
        const std::string name = SDL_GetKeyName(e.key.keysym.sym);
        // SDL returns an empty name for a key it has no name for, and the engine's input is
        // addressed by name.
        if (name.empty()) return;
        engine_.input().setKey(name, down);
        if (down) keysDown_.insert(name);
        else keysDown_.erase(name);
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        using E = BackgroundPause::WindowEvent;
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                releaseKeys();
                background_.onWindowEvent(E::FocusLost);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: background_.onWindowEvent(E::FocusGained); break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: background_.onWindowEvent(E::Minimized); break;
            case SDL_WINDOWEVENT_RESTORED:
                placementMoved_ = true;
                background_.onWindowEvent(E::Restored);
                break;
            // Ends the pause as a restore does, but does not ask for the placement to be read
            // again.
            case SDL_WINDOWEVENT_SHOWN: background_.onWindowEvent(E::Restored); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_MOVED: placementMoved_ = true; break;
            default: break;
        }
    }
    // With a full-screen advert up the pointer is the advert's; the game below sees no touches.
    if (!ads_.interstitialShown()) {
        touches_.onSdlEvent(e);
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdlWindow(), &w, &h);
    // SDL also makes mouse events out of touches, marked with SDL_TOUCH_MOUSEID. They are skipped
    // because the finger's own release is handled below; otherwise one tap would count twice.
    // Finger positions run from 0 to 1, so 0.5 on a 1280 wide window becomes 640.
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        ads_.pointerReleased(static_cast<float>(e.button.x), static_cast<float>(e.button.y), static_cast<float>(w),
                             static_cast<float>(h));
    else if (e.type == SDL_FINGERUP)
        ads_.pointerReleased(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h),
                             static_cast<float>(w), static_cast<float>(h));
}

// Runs one drawn frame: events, input, engine step, GUI, optional pictures, present. The engine
// advances by the caller's dt; the time measured here feeds only the statistics and the renderer.
// False means the window is closed, a quit was asked for or the requested screenshot failed.
bool GameWindow::frame(float dt, const std::filesystem::path* screenshot, std::string* error) {
    if (!window_.isOpen()) return false;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const float lastMs = static_cast<float>(static_cast<double>(now - lastCounter_) * 1000.0 /
                                            static_cast<double>(SDL_GetPerformanceFrequency()));
    // A ring of the last 120 frame times: after slot 119 the next one overwrites slot 0.
    frameMs_[static_cast<size_t>(frameIndex_++ % static_cast<int>(frameMs_.size()))] = lastMs;
    lastCounter_ = now;
    // The first time is counted from open() and not from a previous frame, so it is kept from the
    // renderer.
    if (scene_ && frameIndex_ > 1) scene_->frameTime(lastMs);

    for (const SDL_Event& e : window_.pollEvents()) handle(e);
    takePlacement();
    if (window_.quitRequested() || engine_.quitRequested()) return false;
    // F11 switches fullscreen behind the options' back: the option follows, so it is remembered
    // (a start with --fullscreen is not).
    if (window_.fullscreen() != wasFullscreen_) {
        wasFullscreen_ = window_.fullscreen();
        auto* options = engine_.subsystem<OptionsSystem>();
        // When the option itself caused the switch, the setting already agrees and nothing is
        // written.
        if (remember_ && options && wasFullscreen_ != engine_.settings().getBool("window.fullscreen", false))
            options->set("window.fullscreen", wasFullscreen_ ? "true" : "false");
    }

    Input& in = engine_.input();
    // Kept at 1 or more, so code that divides by the screen size gets no zero from a window
    // without drawable area.
    in.screenWidth = std::max(1, window_.drawableWidth());
    in.screenHeight = std::max(1, window_.drawableHeight());
    // While an advert is up handle() sends no events to touches_, so a finger already down would
    // not be seen to lift. Its touch is cancelled before the input is filled in.
    if (ads_.interstitialShown()) touches_.tracker().cancelAll();
    touches_.beginFrame(in);
    gamepad_.feed(engine_);

    // glFinish makes the CPU wait for the GPU and slows the frame, so the phases are timed only
    // when somebody looks at them.
    const bool measure = measurePhases || showStats_;
    std::uint64_t mark = SDL_GetPerformanceCounter();
    // Time since the last mark into `into`; with `finish`, after the GPU has caught up.
    auto lap = [&](double& into, bool finish) {
        if (!measure) return;
        if (finish) glFinish();
        const std::uint64_t n = SDL_GetPerformanceCounter();
        into = static_cast<double>(n - mark) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
        mark = n;
    };
    window_.beginFrame();
    engine_.frame(dt);  // the scene is drawn in the engine's draw pass
    // Without waiting, this is the CPU's share of the engine step, including issuing the draw
    // calls. The lap right after it waits for the GPU, so the scene figure is only the drawing
    // still left at that point.
    lap(phases_.engine, false);
    lap(phases_.scene, true);
    // The statistics window is built after the GUI's pass and before renderGui(), which turns both
    // into pixels.
    if (auto* gui = engine_.subsystem<ImmediateGui>()) gui->runPass();
    if (showStats_) drawStats();
    window_.renderGui();
    lap(phases_.gui, true);
    // Both kinds of screenshot are taken before present(), because the back buffer's contents are
    // not guaranteed after the swap.
    if (screenshotAsked_) {
        screenshotAsked_ = false;
        savePlayersScreenshot();
    }
    bool ok = true;
    if (screenshot) {
        std::string err;
        ok = window_.saveScreenshot(*screenshot, err);
        if (!ok) {
            engine_.log().error("window: " + err);
            if (error) *error = err;
        }
    }
    window_.present();
    if (!presented_) {
        presented_ = true;
        const int made = gfx::GlWindow::windowsMade();
        engine_.log().info("window: first frame presented (" + std::to_string(made) +
                           (made == 1 ? " window opened)" : " windows opened)"));
    }
    lap(phases_.present, true);
    return ok && !engine_.quitRequested();
}

// Advances the game by dt with the same events and input, but without GUI pass or present. Drawing
// is switched off only around the engine's step, so the next frame() draws again.
bool GameWindow::frameUndrawn(float dt) {
    if (!window_.isOpen()) return false;
    for (const SDL_Event& e : window_.pollEvents()) handle(e);
    takePlacement();
    if (window_.quitRequested() || engine_.quitRequested()) return false;
    Input& in = engine_.input();
    in.screenWidth = std::max(1, window_.drawableWidth());
    in.screenHeight = std::max(1, window_.drawableHeight());
    touches_.beginFrame(in);
    gamepad_.feed(engine_);
    if (scene_) scene_->setDrawing(false);
    engine_.frame(dt);
    if (scene_) scene_->setDrawing(true);
    return !engine_.quitRequested();
}

void GameWindow::savePlayersScreenshot() {
    // Into the data folder, named by the local time, with a number when two fall in one second.
    const std::filesystem::path folder = engine_.config().dataDir / "screenshots";
    std::error_code ec;
    auto* toast = engine_.subsystem<Toast>();
    // On failure the details go to the log and the player sees a short translated message; the
    // game goes on.
    if (!PrivateFiles::createFolders(folder, ec)) {
        engine_.log().error("screenshot: cannot make " + folder.string() + ": " + ec.message());
        if (toast) toast->show(std::string(engine_.translations().tr("The screenshot could not be saved")));
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 19 characters and its terminator, well within the buffer.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::filesystem::path file = folder / ("longhaul_" + std::string(stamp) + ".png");
    // The first picture in a second has no number, the next ends in _2, then _3. An error from
    // exists() counts as not existing, so it ends the search and does not throw.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder / ("longhaul_" + std::string(stamp) + "_" + std::to_string(n) + ".png");
    std::string error;
    if (!window_.saveScreenshot(file, error)) {
        engine_.log().error("screenshot: " + error);
        if (toast) toast->show(std::string(engine_.translations().tr("The screenshot could not be saved")));
        return;
    }
    engine_.log().info("screenshot: saved " + file.string());
    if (toast) toast->show(format(engine_.translations().tr("Screenshot saved: %s"), file.string()), 4);
}

void GameWindow::finishGpu() {
    // A GL call needs a current context, which exists only while the window is open.
    if (window_.isOpen()) glFinish();
}

void GameWindow::drawStats() {
    // Until the ring has filled, only its first n slots hold measured times, so the sorting and
    // the picks below stay within them. The sort works on a copy, because the ring's own order
    // decides what is overwritten next.
    const int n = std::min(frameIndex_, static_cast<int>(frameMs_.size()));
    if (n <= 0 || !scene_) return;
    std::array<float, 120> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.begin() + n);
    const float median = sorted[static_cast<size_t>(n / 2)];
    // With all 120 times this is index 118, the second slowest frame; with 50 it is index 49, the
    // slowest. The bound keeps the index inside the filled part.
    const float p99 = sorted[static_cast<size_t>(std::min(n - 1, (n * 99) / 100))];
    const auto& st = scene_->stats();
    // In its own slot, clear of the driving display and the brief, made smaller to fit it.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const UiOverlaySlots::Rect slot = UiOverlaySlots::frameStats(display.x, display.y);
    ImGui::SetNextWindowPos(ImVec2(slot.x0, slot.y0));
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(slot.x1 - slot.x0, slot.y1 - slot.y0));
    ImGui::SetNextWindowBgAlpha(0.55f);
    ImGui::Begin("##frameStats", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs);
    // Four lines of about 56 characters at the GUI's font size, scaled down to the slot.
    const float font = ImGui::GetFontSize();
    // With a 16 pixel font the text needs about 400 by 90 pixels; a slot 200 wide gives 0.5. The
    // smaller ratio wins, and the cap at 1 below means the text is shrunk but not enlarged.
    const float fits = std::min((slot.x1 - slot.x0) / (font * 25.0f), (slot.y1 - slot.y0) / (font * 5.6f));
    ImGui::SetWindowFontScale(std::min(1.0f, fits));
    // A median of 16.7 ms shows as 60 fps; a median of zero shows 0 and avoids the division.
    ImGui::Text("%.1f ms median  %.1f ms worst 1%%  (%.0f fps)", static_cast<double>(median), static_cast<double>(p99),
                median > 0 ? 1000.0 / static_cast<double>(median) : 0.0);
    ImGui::Text("%d draw calls  %d meshes (%d culled)  %zu triangles", st.drawCalls, st.meshesDrawn, st.meshesCulled,
                st.triangles);
    ImGui::Text("%d shadow casters  %dx%d", st.shadowCasters, engine_.input().screenWidth,
                engine_.input().screenHeight);
    // Drawn before this frame's GUI and present laps have run, so those two figures come from an
    // earlier frame, while engine and scene belong to the current one.
    ImGui::Text("engine %.1f  scene %.1f  gui %.1f  swap %.1f ms", phases_.engine, phases_.scene, phases_.gui,
                phases_.present);
    ImGui::End();
}

}  // namespace lh
