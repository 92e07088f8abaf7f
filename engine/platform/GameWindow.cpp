// One windowed frame of the game.
#include "engine/platform/GameWindow.h"

#include <algorithm>

#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/ui/ImmediateGui.h"

namespace lh {

namespace {
// Runs the game in an SDL window with an OpenGL context. open() creates the window, then starts
// the scene renderer, which needs that context; close() undoes this in reverse. Each frame()
// passes the waiting events to the gamepad, keys and touches, steps the engine, lays the GUI over
// the scene and presents. A full-screen advert takes the pointer from the game, and the frame
// times kept along the way feed both the renderer and the F3 statistics.
bool isSoftwareGl(const std::string& description) {
    return description.find("llvmpipe") != std::string::npos || description.find("softpipe") != std::string::npos;
}
}  // namespace

GameWindow::GameWindow(Engine& engine) : engine_(engine), ads_(engine) {}

GameWindow::~GameWindow() { close(); }

bool GameWindow::open(const GameWindowOptions& options, std::string& error) {
    close();
    auto* gui = engine_.subsystem<ImmediateGui>();
    scene_ = engine_.subsystem<SceneRenderer>();
    if (!gui || !scene_) {
        error = "the engine was made headless: it has no renderer to draw with";
        return false;
    }
    gfx::GlWindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.vsync = options.vsync;
    wo.hidden = options.hidden;
    wo.guiContext = gui->context();
    // The window is never multisampled: the scene renderer multisamples its own target where the
    // GL is fast enough for it, which it only knows once the context exists.
    wo.msaaSamples = 0;
    if (!window_.open(wo, error)) return false;
    // The GL side starts only now that the context exists; if it fails, the window goes too, so
    // isOpen() never reports a window without a working renderer.
    if (!scene_->initGl(error, options.shadowMapSize)) {
        window_.close();
        return false;
    }
    scene_->setMultisamples(isSoftwareGl(window_.glDescription()) ? 0 : options.msaaSamples);
    engine_.log().info("window: " + window_.glDescription() + (scene_->multisampled() ? ", multisampled" : ""));
    presented_ = false;
    gui->drivenByRenderer = true;
    // close() leaves the overlay in the GUI's list, so the flag keeps a reopened window from
    // drawing the adverts twice.
    if (!overlayAdded_) {
        gui->overlays.push_back([this] { ads_.draw(); });
        overlayAdded_ = true;
    }
    gamepad_.start();
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

// GL resources are freed while their context still exists, so the window goes last. Without an
// open window this does nothing, which lets open() and the destructor call it freely.
void GameWindow::close() {
    if (!window_.isOpen()) return;
    releaseKeys();
    gamepad_.close();
    if (scene_) scene_->shutdownGl();
    if (auto* gui = engine_.subsystem<ImmediateGui>()) gui->drivenByRenderer = false;
    window_.close();
}

// After focus is lost the key-up event may never arrive, so each key still held is let go here;
// otherwise the truck could keep driving.
void GameWindow::releaseKeys() {
    for (const std::string& k : keysDown_) engine_.input().setKey(k, false);
    keysDown_.clear();
}

void GameWindow::handle(const SDL_Event& e) {
    gamepad_.onSdlEvent(e);
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        // Auto-repeat events are dropped, so holding F3 toggles the statistics once.
        if (e.key.repeat != 0) return;
        const bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.keysym.sym == SDLK_F3) showStats_ = !showStats_;
        const std::string name = SDL_GetKeyName(e.key.keysym.sym);
        if (name.empty()) return;
        engine_.input().setKey(name, down);
        if (down) keysDown_.insert(name);
        else keysDown_.erase(name);
        return;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseKeys();
    // With a full-screen advert up the pointer is the advert's; the game below sees no touches.
    if (!ads_.interstitialShown()) {
        touches_.onSdlEvent(e);
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdlWindow(), &w, &h);
    // SDL can also report a finger as a mouse, marked SDL_TOUCH_MOUSEID; skipping those keeps one
    // tap from counting twice. Finger positions run from 0 to 1, so they are scaled by the window
    // size: 0.5 across 1280 gives 640.
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        ads_.pointerReleased(static_cast<float>(e.button.x), static_cast<float>(e.button.y), static_cast<float>(w),
                             static_cast<float>(h));
    else if (e.type == SDL_FINGERUP)
        ads_.pointerReleased(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h),
                             static_cast<float>(w), static_cast<float>(h));
}

bool GameWindow::frame(float dt, const std::filesystem::path* screenshot, std::string* error) {
    if (!window_.isOpen()) return false;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const float lastMs = static_cast<float>(static_cast<double>(now - lastCounter_) * 1000.0 /
                                            static_cast<double>(SDL_GetPerformanceFrequency()));
    // A ring of the last 120 frame times: the 121st overwrites slot 0.
    frameMs_[static_cast<size_t>(frameIndex_++ % static_cast<int>(frameMs_.size()))] = lastMs;
    lastCounter_ = now;
    // The first sample runs from open() rather than from an earlier frame, so the renderer is not
    // told of it.
    if (scene_ && frameIndex_ > 1) scene_->frameTime(lastMs);

    for (const SDL_Event& e : window_.pollEvents()) handle(e);
    if (window_.quitRequested() || engine_.quitRequested()) return false;

    Input& in = engine_.input();
    // A drawable size of zero becomes 1, so an aspect ratio worked out from these never divides by
    // zero.
    in.screenWidth = std::max(1, window_.drawableWidth());
    in.screenHeight = std::max(1, window_.drawableHeight());
    // Touches that began before the advert appeared are cancelled, since handle() no longer passes
    // on their lifts.
    if (ads_.interstitialShown()) touches_.tracker().cancelAll();
    touches_.beginFrame(in);
    gamepad_.feed(engine_);

    const bool measure = measurePhases || showStats_;
    std::uint64_t mark = SDL_GetPerformanceCounter();
    // Time since the last mark into `into`; with `finish`, after the GPU has caught up.
    auto lap = [&](double& into, bool finish) {
        if (!measure) return;
        // glFinish stalls until the GPU is done, so it runs only while phases are being measured.
        if (finish) glFinish();
        const std::uint64_t n = SDL_GetPerformanceCounter();
        into = static_cast<double>(n - mark) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
        mark = n;
    };
    window_.beginFrame();
    engine_.frame(dt);  // the scene is drawn in the engine's draw pass
    // The first lap is the CPU time of the engine's frame; the second is what the GPU still needed
    // afterwards, not the whole cost of the scene.
    lap(phases_.engine, false);
    lap(phases_.scene, true);
    if (auto* gui = engine_.subsystem<ImmediateGui>()) gui->runPass();
    if (showStats_) drawStats();
    window_.renderGui();
    lap(phases_.gui, true);
    bool ok = true;
    // The picture is read before present(), as the back buffer's contents are undefined after a
    // swap. A failed save still presents the frame, but makes frame() return false.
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
        engine_.log().info("window: first frame presented");
    }
    lap(phases_.present, true);
    return ok && !engine_.quitRequested();
}

void GameWindow::finishGpu() {
    if (window_.isOpen()) glFinish();
}

void GameWindow::drawStats() {
    const int n = std::min(frameIndex_, static_cast<int>(frameMs_.size()));
    if (n <= 0 || !scene_) return;
    // Sorts a copy, because the ring must stay in time order. Until it has filled, only the first
    // n slots hold samples.
    std::array<float, 120> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.begin() + n);
    const float median = sorted[static_cast<size_t>(n / 2)];
    // With 120 samples this is index 118, the second slowest; with 50 it is index 49, the slowest.
    const float p99 = sorted[static_cast<size_t>(std::min(n - 1, (n * 99) / 100))];
    const auto& st = scene_->stats();
    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowBgAlpha(0.55f);
    ImGui::Begin("##frameStats", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs);
    ImGui::Text("%.1f ms median  %.1f ms worst 1%%  (%.0f fps)", static_cast<double>(median), static_cast<double>(p99),
                median > 0 ? 1000.0 / static_cast<double>(median) : 0.0);
    ImGui::Text("%d draw calls  %d meshes (%d culled)  %zu triangles", st.drawCalls, st.meshesDrawn, st.meshesCulled,
                st.triangles);
    ImGui::Text("%d shadow casters  %dx%d", st.shadowCasters, engine_.input().screenWidth,
                engine_.input().screenHeight);
    // The GUI and swap times are the previous frame's, as this frame's are measured only after
    // this text is built.
    ImGui::Text("engine %.1f  scene %.1f  gui %.1f  swap %.1f ms", phases_.engine, phases_.scene, phases_.gui,
                phases_.present);
    ImGui::End();
}

}  // namespace lh
